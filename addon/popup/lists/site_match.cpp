#include "popup/lists/site_match.h"

#include "foundation/no_case.h"

#include <algorithm>
#include <bitset>
#include <unordered_set>

namespace {

// A target of the pattern test, lower-cased once, with the set of its bytes: a list match
// tests every pattern of a list against one target, and most patterns hold a letter that
// the target lacks, which the set tells at once.
class PatternTarget {
public:
    explicit PatternTarget(std::string_view text) : m_lower(AsciiLower(text))
    {
        for (const char c : m_lower)
            m_bytes.set(static_cast<unsigned char>(c));
    }

    // The part occurs in the target, letters folded.
    bool Contains(std::string_view part) const noexcept { return LowerTextContainsNoCase(m_lower, part); }

    // Every byte of the part occurs somewhere in the target, letters folded: the part can
    // be found only then.
    bool HasBytesOf(std::string_view part) const noexcept
    {
        return std::all_of(part.begin(), part.end(),
                           [&](char c) { return m_bytes.test(static_cast<unsigned char>(AsciiLowerChar(c))); });
    }

private:
    std::string m_lower;
    std::bitset<256> m_bytes;
};

bool PatternFoundIn(std::string_view entry, const PatternTarget& target) noexcept
{
    if (entry.empty() || entry[0] != '*')
        return false;
    std::string_view pattern = entry.substr(1);
    if (!pattern.empty() && pattern.back() == '*')
        pattern.remove_suffix(1);
    // "*.b.c" also stands for the server b.c itself.
    const bool dotRetry = !pattern.empty() && pattern[0] == '.';
    if (!target.HasBytesOf(dotRetry ? pattern.substr(1) : pattern))
        return false;
    const auto found = [&](std::string_view remainder) { return remainder.size() >= 2 && target.Contains(remainder); };
    return found(pattern) || (dotRetry && found(pattern.substr(1)));
}

} // namespace

bool IsPatternEntry(std::string_view entry) noexcept
{
    return entry.size() >= 3 && entry[0] == '*';
}

bool PatternFound(std::string_view entry, std::string_view target)
{
    return PatternFoundIn(entry, PatternTarget(target));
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
        const PatternTarget whole(address);
        for (const std::string& entry : entries) {
            if (IsPatternEntry(entry)) {
                if (PatternFoundIn(entry, whole))
                    return {kMatchPatternUnparsed, &entry, &address};
            } else if (entry == address) {
                return {kMatchHost, &entry, nullptr};
            }
        }
        return {};
    }

    const std::string& host = cracked->host;
    const PatternTarget hostTarget(host);
    for (const std::string& entry : entries) {
        if (IsPatternEntry(entry)) {
            if (PatternFoundIn(entry, hostTarget))
                return {kMatchPatternInHost, &entry, &host};
        } else if (entry == host) {
            return {kMatchHost, &entry, nullptr};
        } else if (cracked->scheme == kSchemeFile && EqualsNoCase(entry, kAllLocalFiles)) {
            return {kMatchLocalFile, &entry, nullptr};
        }
    }
    const PatternTarget whole(address);
    for (const std::string& entry : entries) {
        if (entry == address)
            return {kMatchAddress, &entry, nullptr};
        if (IsPatternEntry(entry) && PatternFoundIn(entry, whole))
            return {kMatchAddress, &entry, &address};
    }
    return {};
}

std::vector<bool> KeptWhenAddedInTurn(const std::vector<std::string>& entries,
                                      const std::vector<const UrlParts*>& cracked, bool uncrackableMatches)
{
    std::vector<bool> kept(entries.size(), false);
    std::unordered_set<std::string_view> keptTexts;
    std::unordered_set<std::string_view> keptPlainTexts; // a pattern equal to the host is no host match
    std::vector<std::string_view> keptPatterns;
    bool allLocalFilesKept = false;
    const auto patternFoundIn = [&](const PatternTarget& target) {
        return std::any_of(keptPatterns.begin(), keptPatterns.end(),
                           [&](std::string_view pattern) { return PatternFoundIn(pattern, target); });
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        const UrlParts* parts = cracked[i];
        bool covered = keptTexts.count(entry) != 0;
        if (!covered && parts) {
            covered = keptPlainTexts.count(parts->host) != 0 || (parts->scheme == kSchemeFile && allLocalFilesKept) ||
                      patternFoundIn(PatternTarget(parts->host)) || patternFoundIn(PatternTarget(entry));
        } else if (!covered && uncrackableMatches) {
            covered = patternFoundIn(PatternTarget(entry));
        }
        if (covered)
            continue;
        kept[i] = true;
        keptTexts.insert(entry);
        if (IsPatternEntry(entry))
            keptPatterns.push_back(entry);
        else
            keptPlainTexts.insert(entry);
        allLocalFilesKept = allLocalFilesKept || EqualsNoCase(entry, kAllLocalFiles);
    }
    return kept;
}
