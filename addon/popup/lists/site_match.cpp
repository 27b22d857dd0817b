#include "popup/lists/site_match.h"

#include "foundation/no_case.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <unordered_map>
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

    std::string_view Lower() const noexcept { return m_lower; }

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

// What a pattern entry looks for: its text without the leading "*" and a closing "*",
// found when it occurs in the target. "*.b.c" also stands for the server b.c itself: a text
// that starts with "." is tried once more without it. A text shorter than two characters
// is found nowhere.
struct PatternText {
    std::string_view text;
    bool dotRetry = false;

    // The part that every target the pattern is found in holds; shorter than two
    // characters for a pattern found nowhere.
    std::string_view Required() const noexcept { return dotRetry && text.size() >= 3 ? text.substr(1) : text; }
};

std::optional<PatternText> PatternTextOf(std::string_view entry) noexcept
{
    if (entry.empty() || entry[0] != '*')
        return std::nullopt;
    std::string_view text = entry.substr(1);
    if (!text.empty() && text.back() == '*')
        text.remove_suffix(1);
    return PatternText{text, !text.empty() && text[0] == '.'};
}

bool PatternFoundIn(std::string_view entry, const PatternTarget& target) noexcept
{
    const std::optional<PatternText> pattern = PatternTextOf(entry);
    if (!pattern || pattern->Required().size() < 2 || !target.HasBytesOf(pattern->Required()))
        return false;
    const auto found = [&](std::string_view text) { return text.size() >= 2 && target.Contains(text); };
    return found(pattern->text) || (pattern->dotRetry && found(pattern->text.substr(1)));
}

// The patterns kept so far while a list file's section is read in. Each is filed under one
// pair of adjacent letters of its required part (of its pairs, the one with the fewest
// patterns filed so far), which every target it is found in holds: a target is tested only
// against the patterns filed under its own pairs, rather than against all kept before it.
class KeptPatterns {
public:
    void Add(std::string_view entry)
    {
        const std::optional<PatternText> pattern = PatternTextOf(entry);
        if (!pattern || pattern->Required().size() < 2)
            return; // found in no target
        const std::string_view part = pattern->Required();
        unsigned pair = PairAt(part, 0);
        for (size_t at = 1; at + 1 < part.size(); ++at) {
            if (FiledUnder(PairAt(part, at)) < FiledUnder(pair))
                pair = PairAt(part, at);
        }
        m_filed[pair].push_back(entry);
        m_pairsFiled[pair] = true;
    }

    bool FoundIn(const PatternTarget& target) const
    {
        const std::string_view lower = target.Lower();
        std::vector<unsigned> pairs;
        for (size_t at = 0; at + 1 < lower.size(); ++at) {
            if (m_pairsFiled[PairAt(lower, at)])
                pairs.push_back(PairAt(lower, at));
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        return std::any_of(pairs.begin(), pairs.end(), [&](unsigned pair) {
            const std::vector<std::string_view>& filed = m_filed.at(pair);
            return std::any_of(filed.begin(), filed.end(),
                               [&](std::string_view entry) { return PatternFoundIn(entry, target); });
        });
    }

private:
    static unsigned PairAt(std::string_view text, size_t at) noexcept
    {
        return static_cast<unsigned char>(AsciiLowerChar(text[at])) << 8 |
               static_cast<unsigned char>(AsciiLowerChar(text[at + 1]));
    }

    size_t FiledUnder(unsigned pair) const
    {
        const auto filed = m_filed.find(pair);
        return filed == m_filed.end() ? 0 : filed->second.size();
    }

    std::unordered_map<unsigned, std::vector<std::string_view>> m_filed;
    std::vector<bool> m_pairsFiled = std::vector<bool>(1u << 16, false);
};

} // namespace

bool IsPatternEntry(std::string_view entry) noexcept
{
    // The length counts the star, so "*a*" passes here although PatternFound strips it to "a",
    // which is too short to match.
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
    KeptPatterns keptPatterns;
    bool allLocalFilesKept = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        const UrlParts* parts = cracked[i];
        bool covered = keptTexts.count(entry) != 0;
        if (!covered && parts) {
            covered = keptPlainTexts.count(parts->host) != 0 || (parts->scheme == kSchemeFile && allLocalFilesKept) ||
                      keptPatterns.FoundIn(PatternTarget(parts->host)) || keptPatterns.FoundIn(PatternTarget(entry));
        } else if (!covered && uncrackableMatches) {
            covered = keptPatterns.FoundIn(PatternTarget(entry));
        }
        if (covered)
            continue;
        kept[i] = true;
        keptTexts.insert(entry);
        if (IsPatternEntry(entry))
            keptPatterns.Add(entry);
        else
            keptPlainTexts.insert(entry);
        allLocalFilesKept = allLocalFilesKept || EqualsNoCase(entry, kAllLocalFiles);
    }
    return kept;
}
