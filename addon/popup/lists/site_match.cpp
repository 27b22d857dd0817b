#include "popup/lists/site_match.h"

#include "foundation/no_case.h"

namespace {

// The pattern test on a target given lower-cased (found exactly or with both lower-cased is
// found in any letter case); a list match tests every pattern of a list against one target.
bool PatternFoundInLower(std::string_view entry, std::string_view lowerTarget) noexcept
{
    if (entry.empty() || entry[0] != '*')
        return false;
    std::string_view pattern = entry.substr(1);
    if (!pattern.empty() && pattern.back() == '*')
        pattern.remove_suffix(1);
    const auto found = [&](std::string_view remainder) {
        return remainder.size() >= 2 && LowerTextContainsNoCase(lowerTarget, remainder);
    };
    if (found(pattern))
        return true;
    // "*.b.c" also stands for the server b.c itself.
    return !pattern.empty() && pattern[0] == '.' && found(pattern.substr(1));
}

} // namespace

bool IsPatternEntry(std::string_view entry) noexcept
{
    return entry.size() >= 3 && entry[0] == '*';
}

bool PatternFound(std::string_view entry, std::string_view target)
{
    return PatternFoundInLower(entry, AsciiLower(target));
}

SiteMatch MatchSection(const std::vector<std::string>& entries, const std::string& address, const UrlParts* cracked,
                       bool exactOnly, bool uncrackableMatches)
{
    for (const std::string& entry : entries) {
        if (entry == address)
            return {kMatchAddress, &entry, nullptr};
    }
    if (exactOnly)
        return {};

    if (!cracked) {
        if (!uncrackableMatches)
            return {};
        const std::string lowerAddress = AsciiLower(address);
        for (const std::string& entry : entries) {
            if (IsPatternEntry(entry)) {
                if (PatternFoundInLower(entry, lowerAddress))
                    return {kMatchPatternUnparsed, &entry, &address};
            } else if (entry == address) {
                return {kMatchHost, &entry, nullptr};
            }
        }
        return {};
    }

    const std::string& host = cracked->host;
    const std::string lowerHost = AsciiLower(host);
    for (const std::string& entry : entries) {
        if (IsPatternEntry(entry)) {
            if (PatternFoundInLower(entry, lowerHost))
                return {kMatchPatternInHost, &entry, &host};
        } else if (entry == host) {
            return {kMatchHost, &entry, nullptr};
        } else if (cracked->scheme == kSchemeFile && EqualsNoCase(entry, kAllLocalFiles)) {
            return {kMatchLocalFile, &entry, nullptr};
        }
    }
    const std::string lowerAddress = AsciiLower(address);
    for (const std::string& entry : entries) {
        if (entry == address)
            return {kMatchAddress, &entry, nullptr};
        if (IsPatternEntry(entry) && PatternFoundInLower(entry, lowerAddress))
            return {kMatchAddress, &entry, &address};
    }
    return {};
}
