// Matching the entries of one list section against an address: the pure part of
// CSiteList::Match, given the address already cracked (or not crackable).
#pragma once

#include "foundation/url_parts.h"

#include <string>
#include <string_view>
#include <vector>

// How an entry matched; stored nowhere, but callers tell the kinds apart.
enum SiteMatchKind : int {
    kNoMatch = 0,
    kMatchAddress = 1,          // the whole address, exactly or by a pattern found in it
    kMatchPatternUnparsed = 2,  // a pattern found in an address that cannot be cracked
    kMatchHost = 3,             // an entry equal to the host (or to an uncrackable address)
    kMatchPatternInHost = 4,    // a pattern found in the host
    kMatchLocalFile = 5,        // "all local files" and a file address
};

// A pattern entry is "*" followed by at least two more characters.
bool IsPatternEntry(std::string_view entry) noexcept;

// The pattern test: the entry without its leading "*" (and without a closing "*") occurs
// in the target, exactly or with both lower-cased; a pattern that starts with "." is
// tried once more without it. A remainder shorter than two characters never matches.
bool PatternFound(std::string_view entry, std::string_view target);

struct SiteMatch {
    int kind = kNoMatch;
    const std::string* entry = nullptr; // the entry that matched
    const std::string* target = nullptr; // what a pattern was found in (for the trace)
};

// The passes over one section: the exact pass, then (unless exactOnly) the host pass on a
// cracked address and the whole-address pass, or, for an address that cannot be cracked
// (cracked == nullptr), the pattern and equality pass when uncrackableMatches is set.
// The first success ends the search. `address` must outlive the result.
SiteMatch MatchSection(const std::vector<std::string>& entries, const std::string& address, const UrlParts* cracked,
                       bool exactOnly, bool uncrackableMatches);

// Entries read in one go into an empty section: for each, whether it is kept, that is
// whether MatchSection over the entries kept before it (not exactOnly) finds nothing.
// cracked[i] is entry i taken apart, nullptr when it cannot be. The same outcome as adding
// them one by one, without running every earlier entry past each new one.
std::vector<bool> KeptWhenAddedInTurn(const std::vector<std::string>& entries,
                                      const std::vector<const UrlParts*>& cracked, bool uncrackableMatches);
