/*
 * Searches one list section for the first entry that fits an address, taking entries that start
 * with "*" as patterns and the rest as literal text. It goes over the section in passes, strictest
 * test first, so an entry equal to the address wins over a pattern that stands earlier. Nothing is
 * copied: a result points into the caller's entries, address and cracked host, which must all
 * outlive it.
 */
#include "popup/lists/site_match.h"

#include "foundation/no_case.h"

namespace {

// Found exactly or with both lower-cased is found in any letter case; compared in place,
// since a match runs over every entry of a list at every popup.
bool PatternRemainderFound(std::string_view pattern, std::string_view target)
{
    return pattern.size() >= 2 && ContainsNoCase(target, pattern);
}

} // namespace

bool IsPatternEntry(std::string_view entry) noexcept
{
    // The length counts the star, so "*a*" passes here although PatternFound strips it to "a",
    // which is too short to match.
    return entry.size() >= 3 && entry[0] == '*';
}

bool PatternFound(std::string_view entry, std::string_view target)
{
    if (entry.empty() || entry[0] != '*')
        return false;
    // For "*.b.c*" this leaves ".b.c", found in "a.b.c"; the server "b.c" needs the second try
    // without the dot.
    std::string_view pattern = entry.substr(1);
    if (!pattern.empty() && pattern.back() == '*')
        pattern.remove_suffix(1);
    if (PatternRemainderFound(pattern, target))
        return true;
    // "*.b.c" also stands for the server b.c itself.
    return !pattern.empty() && pattern[0] == '.' && PatternRemainderFound(pattern.substr(1), target);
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
        for (const std::string& entry : entries) {
            if (IsPatternEntry(entry)) {
                if (PatternFound(entry, address))
                    return {kMatchPatternUnparsed, &entry, &address};
            } else if (entry == address) {
                return {kMatchHost, &entry, nullptr};
            }
        }
        return {};
    }

    const std::string& host = cracked->host;
    for (const std::string& entry : entries) {
        if (IsPatternEntry(entry)) {
            if (PatternFound(entry, host))
                return {kMatchPatternInHost, &entry, &host};
        } else if (entry == host) {
            return {kMatchHost, &entry, nullptr};
        } else if (cracked->scheme == kSchemeFile && EqualsNoCase(entry, kAllLocalFiles)) {
            return {kMatchLocalFile, &entry, nullptr};
        }
    }
    for (const std::string& entry : entries) {
        if (entry == address)
            return {kMatchAddress, &entry, nullptr};
        if (IsPatternEntry(entry) && PatternFound(entry, address))
            return {kMatchAddress, &entry, &address};
    }
    return {};
}
