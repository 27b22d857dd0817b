// The text forms of an address: page addresses of any length or bytes come from pages.
#include "foundation/address_forms.h"
#include "foundation/no_case.h"
#include "fuzz_check.h"
#include "popup/lists/site_match.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void Escapes(const std::string& text)
{
    const std::string escaped = EscapeNonAlnum(text);
    size_t expected = 0;
    bool decodable = true;
    for (const char c : text) {
        expected += IsAsciiAlnum(c) ? 1 : 3;
        // A file path's escape is read with a decimal first digit only.
        decodable = decodable && static_cast<unsigned char>(c) < 0xA0;
    }
    FUZZ_CHECK(escaped.size() == expected);
    for (const char c : escaped)
        FUZZ_CHECK(IsAsciiAlnum(c) || c == '%');
    if (decodable)
        FUZZ_CHECK(DecodeFilePath(escaped) == text);
}

void FilePaths(const std::string& host, const std::string& path)
{
    const std::string decoded = DecodeFilePath(path);
    FUZZ_CHECK(decoded.size() <= path.size());
    const FileAddressParts parts = SplitFileAddress(host, path);
    // Separators come out as "/" whatever the address used, unless the path was kept as cracked.
    if (parts.path != path)
        FUZZ_CHECK(parts.path.find('\\') == std::string::npos);
}

// The domain form proposed for a host is an entry that matches that host again.
void Domains(const std::string& host)
{
    const std::optional<std::string> pattern = DomainPattern(host);
    if (!pattern)
        return;
    if (*pattern == kAllLocalFiles || pattern->compare(0, 2, "//") == 0) {
        FUZZ_CHECK(host.size() >= 2);
        return;
    }
    FUZZ_CHECK(pattern->compare(0, 2, "*.") == 0);
    FUZZ_CHECK(host.size() >= pattern->size() - 2 &&
               host.compare(host.size() - (pattern->size() - 2), std::string::npos, *pattern, 2) == 0);
    if (host.find_first_not_of(".*") != std::string::npos && pattern->size() >= 4)
        FUZZ_CHECK(PatternFound(*pattern, host));
}

void Prefixes(const std::string& address, int scheme)
{
    FUZZ_CHECK(IsScriptUrl(address) ==
               (StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:")));
    FUZZ_CHECK(IsHttpsUrl(address) == StartsWithNoCase(address, "https://"));
    FUZZ_CHECK(IsAboutBlank(address) == (address.size() == 11 && AsciiLower(address) == "about:blank"));
    const std::string prefix = SchemePrefix(scheme);
    FUZZ_CHECK(prefix.empty() == (scheme < kSchemeFtp || (scheme > kSchemeHttp && scheme < kSchemeFile) ||
                                  scheme > kSchemeJavascript));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const int scheme = data.ConsumeIntegralInRange<int>(-1, kSchemeJavascript + 1);
    const std::string host = data.ConsumeRandomLengthString(512);
    const std::string rest = data.ConsumeBytesAsString(data.remaining_bytes());
    Escapes(rest);
    FilePaths(host, rest);
    Domains(host);
    Domains(rest);
    Prefixes(rest, scheme);
    return 0;
}
