// The site pattern test and the passes over a list section, against hostile addresses.
#include "foundation/no_case.h"
#include "fuzz_check.h"
#include "popup/lists/site_match.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// What the pattern stands for: the entry without its "*" and a closing "*".
std::string Remainder(const std::string& entry)
{
    // Needs a non-empty entry, since substr(1) on an empty string throws; Patterns calls this only
    // once it has seen a leading "*". "*ads*" gives "ads", and "*" alone gives an empty remainder.
    std::string pattern = entry.substr(1);
    if (!pattern.empty() && pattern.back() == '*')
        pattern.pop_back();
    return pattern;
}

void Patterns(const std::string& entry, const std::string& target, const std::string& before,
              const std::string& after)
{
    const bool found = PatternFound(entry, target);
    if (entry.empty() || entry[0] != '*') {
        FUZZ_CHECK(!found);
        return;
    }
    const std::string pattern = Remainder(entry);
    // A match is demanded only for a remainder of two or more characters. For a shorter one, such
    // as "*a", the test may answer either way and only the consistency checks below apply.
    if (pattern.size() >= 2 && ContainsNoCase(target, pattern))
        FUZZ_CHECK(found);
    if (found) {
        // A substring test: more around the target still holds it, in any letter case.
        FUZZ_CHECK(PatternFound(entry, before + target + after));
        FUZZ_CHECK(PatternFound(entry, AsciiLower(target)));
        // The second alternative covers a leading dot: "*.example.com" may be found in
        // "example.com", which holds the remainder only once its dot is dropped.
        FUZZ_CHECK(ContainsNoCase(target, pattern) ||
                   (pattern[0] == '.' && ContainsNoCase(target, pattern.substr(1))));
    }
    // Holds for a miss as well as a hit, where the check inside the block above covers hits alone.
    FUZZ_CHECK(PatternFound(entry, AsciiLower(target)) == found);
}

bool Owns(const std::vector<std::string>& entries, const std::string* entry)
{
    // Compares addresses rather than text, so a match that points to an equal copy of an entry
    // fails.
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return &e == entry; });
}

void Sections(FuzzedDataProvider& data)
{
    std::vector<std::string> entries(data.ConsumeIntegralInRange<size_t>(0, 16));
    for (std::string& entry : entries)
        entry = data.ConsumeRandomLengthString(64);
    const bool exactOnly = data.ConsumeBool();
    const bool uncrackableMatches = data.ConsumeBool();
    const bool crackable = data.ConsumeBool();
    UrlParts parts;
    parts.scheme = data.ConsumeBool() ? kSchemeFile : kSchemeHttp;
    parts.host = data.ConsumeRandomLengthString(64);
    // Takes every byte still left, so anything else drawn from the data has to be drawn before it.
    const std::string address = data.ConsumeBytesAsString(data.remaining_bytes());

    // A null parts pointer stands for an address that could not be split into scheme and host.
    const SiteMatch match = MatchSection(entries, address, crackable ? &parts : nullptr, exactOnly, uncrackableMatches);
    FUZZ_CHECK((match.kind == kNoMatch) == (match.entry == nullptr));
    if (match.entry)
        FUZZ_CHECK(Owns(entries, match.entry));
    // An entry equal to the address wins over any pattern, wherever it stands in the section. With
    // exactOnly set, nothing but such an entry may match.
    if (std::find(entries.begin(), entries.end(), address) != entries.end())
        FUZZ_CHECK(match.kind == kMatchAddress && *match.entry == address);
    else if (exactOnly)
        FUZZ_CHECK(match.kind == kNoMatch);
    // The target points into the caller's strings, so the address and the parts must outlive the
    // match.
    if (match.target)
        FUZZ_CHECK(match.target == &address || match.target == &parts.host);
    if (match.kind == kMatchPatternInHost || match.kind == kMatchPatternUnparsed)
        FUZZ_CHECK(IsPatternEntry(*match.entry) && PatternFound(*match.entry, *match.target));
    // This kind also covers a pattern found in the whole address, not equality alone.
    if (match.kind == kMatchAddress)
        FUZZ_CHECK(*match.entry == address || PatternFound(*match.entry, address));
    // Without parts there is no host, and the entry is compared with the whole address instead.
    if (match.kind == kMatchHost)
        FUZZ_CHECK(*match.entry == (crackable ? parts.host : address));
    if (match.kind == kMatchLocalFile)
        FUZZ_CHECK(crackable && parts.scheme == kSchemeFile && EqualsNoCase(*match.entry, kAllLocalFiles));
}

// Entries read in one go are kept exactly as adding them one by one would keep them.
void AddedInTurn(FuzzedDataProvider& data)
{
    const size_t count = data.ConsumeIntegralInRange<size_t>(0, 24);
    std::vector<std::string> entries(count);
    std::vector<UrlParts> parts(count);
    std::vector<const UrlParts*> cracked(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        // Few distinct bytes, so that entries repeat, cover each other and name hosts.
        entries[i] = data.ConsumeRandomLengthString(12);
        if (data.ConsumeBool()) {
            parts[i].scheme = data.ConsumeBool() ? kSchemeFile : kSchemeHttp;
            parts[i].host = data.ConsumeRandomLengthString(12);
            cracked[i] = &parts[i];
        }
    }
    const bool uncrackableMatches = data.ConsumeBool();
    const std::vector<bool> kept = KeptWhenAddedInTurn(entries, cracked, uncrackableMatches);
    std::vector<std::string> section;
    for (size_t i = 0; i < count; ++i) {
        const bool added =
            MatchSection(section, entries[i], cracked[i], false, uncrackableMatches).kind == kNoMatch;
        FUZZ_CHECK(kept[i] == added);
        if (added)
            section.push_back(entries[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string entry = data.ConsumeRandomLengthString(64);
    const std::string target = data.ConsumeRandomLengthString(256);
    const std::string before = data.ConsumeRandomLengthString(16);
    const std::string after = data.ConsumeRandomLengthString(16);
    Patterns(entry, target, before, after);
    if (data.ConsumeBool())
        AddedInTurn(data);
    else
        Sections(data);
    return 0;
}
