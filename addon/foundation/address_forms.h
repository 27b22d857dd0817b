// The text forms of a site address that need no platform call: scheme codes and their
// prefixes, file paths taken out of file addresses, the domain form proposed for a host,
// and the quick tests on an address's beginning.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Scheme of a cracked address. The values are stored nowhere, but the order is the
// product's own: 1 to 3 are the old FTP, Gopher and HTTP codes, the rest count from 4096.
enum SchemeCode : int {
    kSchemeFtp = 1,
    kSchemeGopher = 2,
    kSchemeHttp = 3,
    kSchemeUnknown = 4096, // also the scheme of an address that could not be cracked
    kSchemeFile = 4097,
    kSchemeMailto = 4098,
    kSchemeMid = 4099,
    kSchemeCid = 4100,
    kSchemeNews = 4101,
    kSchemeNntp = 4102,
    kSchemeProspero = 4103,
    kSchemeTelnet = 4104,
    kSchemeWais = 4105,
    kSchemeAfs = 4106,
    kSchemeHttps = 4107,
    kSchemeAbout = 4108,
    kSchemeJavascript = 4109,
};

// Platform buffer limits: the longest address the browser handles (the room first given
// to a canonical address; a longer one gets what the platform asks for), and the room of
// a scheme name when an address is cracked.
inline constexpr size_t kMaxUrlLength = 2084;
inline constexpr size_t kMaxSchemeLength = 32;

// The prefix written in front of the host when an address is rebuilt; "" for a code
// without one.
const char* SchemePrefix(int scheme) noexcept;

// The path part of a file address in file-system form: escapes decoded, "/" to "\",
// "|" to ":", cut at "#". Empty when an escape is malformed.
std::string DecodeFilePath(std::string_view path);

// Host and path of a file address: the drive ("C:") or the UNC root ("//server/share")
// as host, the rest of the decoded path with "/" separators as path.
struct FileAddressParts {
    std::string host;
    std::string path;
};
// crackedHost/crackedPath are what the cracker returned; they are kept when a UNC path
// has no share part.
FileAddressParts SplitFileAddress(std::string_view crackedHost, std::string_view crackedPath);

// The domain form proposed for a host: "*.b.c" for a.b.c and b.c, "all local files" for a
// drive, "//server" for a UNC root. None for numeric addresses, hosts that already begin
// with "*." and single names.
std::optional<std::string> DomainPattern(std::string_view host);

// The entry text that stands for every local file.
inline constexpr char kAllLocalFiles[] = "all local files";

// "javascript:" or "vbscript:" at the start, in any letter case.
bool IsScriptUrl(std::string_view address) noexcept;
// "https://" at the start, in any letter case.
bool IsHttpsUrl(std::string_view address) noexcept;
// The browser's blank page, "about:blank", in any letter case.
bool IsAboutBlank(std::string_view address) noexcept;

// Every byte that is not an ASCII letter or digit becomes "%" and two lower-case hex digits.
std::string EscapeNonAlnum(std::string_view text);
