/*
 * Turns the texts of a settings file and of an upgrade program's name into values, and builds that
 * name and the maker's statement from a version. The number readers trim blanks and then share
 * ParseDigits, which gets its digits from DigitValue, as ParseHexBytes does. The version rules
 * rest on PlainVersion, and UpgradeVersionOf undoes UpgradeProgramName. No state is kept between
 * calls, so their order does not matter.
 */
#include "update/update_values.h"

#include "foundation/names.h"
#include "foundation/no_case.h"

#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char c) noexcept
{
    // Compared one by one, so that neither the locale nor a negative char can affect the answer,
    // as they could with isspace.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text) noexcept
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) noexcept
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int DigitValue(char c, unsigned base) noexcept
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // Letters count as 10 to 15 whatever the base, so 'a' is a digit in base 16 and gives -1 in
    // base 10.
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// The digits alone, all of them of the base, at most limit; nullopt otherwise.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, unsigned base, std::uint64_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        // Tested after each digit: value is at most 2^32 - 1 before the next multiplication, so 64
        // bits cannot overflow. "4294967296" passes the limit at its last digit and fails.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<DWORD> ParseDwordData(std::string_view text)
{
    text = TrimTrailingBlanks(SkipBlanks(text));
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    std::optional<std::uint64_t> value;
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        value = ParseDigits(text.substr(2), 16, limit);
    else
        value = ParseDigits(text, 10, limit);
    if (!value)
        return std::nullopt;
    return static_cast<DWORD>(*value);
}

std::optional<DWORD> ParseOfferMinutes(std::string_view text)
{
    text = TrimTrailingBlanks(SkipBlanks(text));
    // One sign is dropped: "+15" gives 15, while "++15" and "+ 15" fail at a character that is no
    // digit.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto value = ParseDigits(text, 10, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()));
    if (!value)
        return std::nullopt;
    return static_cast<DWORD>(*value);
}

std::string PlainVersion(std::string_view fileVersion)
{
    std::string plain;
    for (const char c : fileVersion) {
        if ((c >= '0' && c <= '9') || c == '.')
            plain += c;
    }
    return plain;
}

bool IsPlainVersion(std::string_view announced)
{
    return !announced.empty() && PlainVersion(announced).size() == announced.size();
}

bool IsOwnVersion(std::string_view ownFileVersion, std::string_view announced)
{
    // Only the own version is reduced: an own "v3.2" matches an announced "3.2", but an announced
    // "v3.2" matches nothing.
    return EqualsNoCase(PlainVersion(ownFileVersion), announced);
}

bool IsAddonKey(std::string_view keyPath)
{
    const std::string_view own = names::kSettingsKey;
    if (!StartsWithNoCase(keyPath, own))
        return false;
    // The size is compared first, so the index is used only when a character follows the own key.
    return keyPath.size() == own.size() || keyPath[own.size()] == '\\';
}

std::string UpgradeProgramName(std::string_view version)
{
    // The version goes in unchecked, so callers pass one that IsPlainVersion accepts, such as a
    // result of UpgradeVersionOf.
    return std::string(kUpgradeNamePrefix) + std::string(version) + kUpgradeNameExtension;
}

std::optional<std::string> UpgradeVersionOf(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view prefix = kUpgradeNamePrefix, extension = kUpgradeNameExtension;
    // The name must be longer than both parts together, or they could overlap:
    // "AdWardenUpgrade.exe" has 19 characters against 16 + 4, and its one dot would serve both.
    if (name.size() <= prefix.size() + extension.size() || !StartsWithNoCase(name, prefix) ||
        !EqualsNoCase(name.substr(name.size() - extension.size()), extension))
        return std::nullopt;
    const std::string_view version = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    if (!IsPlainVersion(version))
        return std::nullopt;
    return std::string(version);
}

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text)
{
    text = TrimTrailingBlanks(SkipBlanks(text));
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = DigitValue(text[i], 16), low = DigitValue(text[i + 1], 16);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79.
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::optional<std::string_view> AuthenticityCode(std::string_view companyName)
{
    const size_t colon = companyName.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    // Later colons stay in the code, and a colon at the end gives an empty code, not nullopt. The
    // view points into the caller's text, which must outlive it.
    return companyName.substr(colon + 1);
}

std::string MakerStatement(std::string_view version)
{
    return std::string(kMakerName) + " " + std::string(version);
}
