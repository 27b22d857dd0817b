// The settings file's value texts and announced versions, as any administrator's file or
// anyone who can write to its share may give them.
#include "fuzz_check.h"
#include "update/update_values.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A number read is the number written: the decimal and hexadecimal forms of a DWORD read
// back as it, with blanks before; whatever else is read holds only digits and blanks.
void DwordData(FuzzedDataProvider& data)
{
    const std::uint32_t number = data.ConsumeIntegral<std::uint32_t>();
    char text[32];
    std::snprintf(text, sizeof text, "  %u", static_cast<unsigned>(number));
    FUZZ_CHECK(ParseDwordData(text) == number);
    std::snprintf(text, sizeof text, "\t0x%X", static_cast<unsigned>(number));
    FUZZ_CHECK(ParseDwordData(text) == number);

    const std::string any = data.ConsumeRandomLengthString(64);
    if (const auto read = ParseDwordData(any)) {
        std::string plain;
        for (const char c : any) {
            if (!IsBlank(c))
                plain += c;
        }
        FUZZ_CHECK(!plain.empty());
        const bool hex = plain.size() >= 3 && plain[0] == '0' && (plain[1] == 'x' || plain[1] == 'X');
        char back[32];
        std::snprintf(back, sizeof back, hex ? "%x" : "%u", static_cast<unsigned>(*read));
        // Leading zeros aside, the digits are the number's.
        std::string digits = hex ? plain.substr(2) : plain;
        while (digits.size() > 1 && digits[0] == '0')
            digits.erase(0, 1);
        for (char& c : digits)
            c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
        FUZZ_CHECK(digits == back);
    }
    if (const auto minutes = ParseOfferMinutes(any))
        FUZZ_CHECK(*minutes <= 0x7FFFFFFFu);
}

// The own version is always announced as itself, never as anything with another character,
// and a version fit for a program's name holds nothing that could leave its folder.
void Versions(FuzzedDataProvider& data)
{
    const std::string own = data.ConsumeRandomLengthString(32);
    const std::string announced = data.ConsumeRandomLengthString(32);
    const std::string plain = PlainVersion(own);
    FUZZ_CHECK(IsOwnVersion(own, plain));
    FUZZ_CHECK(PlainVersion(plain) == plain);
    if (IsOwnVersion(own, announced))
        FUZZ_CHECK(announced == plain);
    if (IsPlainVersion(announced))
        FUZZ_CHECK(announced.find_first_of("\\/:") == std::string::npos && !announced.empty());
    if (IsAddonKey(announced))
        FUZZ_CHECK(announced.size() >= 17);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    DwordData(data);
    Versions(data);
    return 0;
}
