/*
 * Pins down the address helpers with tables of inputs and expected results, run in loops that name
 * the failing input. The cases cover decoding file paths, splitting file addresses into host and
 * path, proposing domain patterns, recognising script and secure addresses, escaping bytes and
 * mapping scheme codes to prefixes. Edge cases such as empty input, malformed escapes and near
 * misses stand beside the ordinary ones.
 */
#include "foundation/address_forms.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* path;
    const char* decoded;
};

TEST(DecodeFilePath, TurnsFileAddressPathsIntoFileSystemForm)
{
    // The first case shows the steps together: "|" becomes ":", slashes turn into backslashes,
    // "%20" becomes a space and "#frag" is dropped. A malformed escape is expected to empty the
    // whole result, not just to cut it at that point.
    const DecodeCase cases[] = {
        {"/C|/dir/a%20b.html#frag", "\\C:\\dir\\a b.html"},
        {"C:/dir/file.htm", "C:\\dir\\file.htm"},
        {"/dir/%4a.html", "\\dir\\J.html"},    // second digit upper-case letter
        {"/dir/%4b%4C.html", "\\dir\\KL.html"}, // letters in either case
        {"/dir/%A4.html", ""},                  // first digit a letter: malformed
        {"/dir/%4G.html", ""},                  // second digit beyond F
        {"/dir/%4", ""},                        // cut short by the end
        {"/dir/x.html#", "\\dir\\x.html"},
        {"#only", ""},
        {"", ""},
        {"/a%25b", "\\a%b"},                    // a decoded "%" is not decoded again
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeFilePath(c.path), c.decoded) << c.path;
}

// The first two fields are the input as cracked from an address, the other two the expected parts.
struct SplitCase {
    const char* host;
    const char* path;
    const char* wantHost;
    const char* wantPath;
};

TEST(SplitFileAddress, TakesDriveOrUncRootAsHost)
{
    // The expected parts use forward slashes, unlike the decoded paths above. For
    // \\server\share\dir\x.html the root //server/share becomes the host and /dir/x.html remains
    // as the path.
    const SplitCase cases[] = {
        {"", "C:\\dir\\a%20b.html", "C:", "/dir/a b.html"},
        {"", "\\C|\\dir\\a b.html#frag", "C:", "/dir/a b.html"},   // slash before the drive
        {"C%7C", "\\\\C|\\dir\\x.html", "C:", "/dir/x.html"},        // two slashes before it
        {"", "C:\\x.html", "C:", "/x.html"},
        {"", "C:", "C:", ""},
        {"server", "\\\\server\\share\\dir\\x.html", "//server/share", "/dir/x.html"},
        {"server", "\\\\server\\share\\x.html", "//server/share", "/x.html"},
        // No "/" after the share: host and path stay as cracked.
        {"server", "\\\\server\\share", "server", "\\\\server\\share"},
        {"server", "\\\\server", "server", "\\\\server"},
        // A malformed escape empties the path; the host is still the drive or share.
        {"", "C:\\dir\\%A4.html", "C:", ""},
        {"server", "\\\\server\\share\\%zz.html", "//server/share", ""},
        // Without drive or UNC root the host is empty.
        {"", "/dir/x.html", "", "/dir/x.html"},
    };
    for (const auto& c : cases) {
        const FileAddressParts parts = SplitFileAddress(c.host, c.path);
        // Host and path are checked separately, as a malformed escape must empty the path and
        // still leave the host.
        EXPECT_EQ(parts.host, c.wantHost) << c.path;
        EXPECT_EQ(parts.path, c.wantPath) << c.path;
    }
}

struct DomainCase {
    const char* host;
    const char* pattern; // nullptr: no domain form
};

TEST(DomainPattern, ProposesTheDomainOfAHost)
{
    // Three labels lose their first, while two are both kept, so "a.b.c" and "b.c" share the
    // pattern "*.b.c". The drive and share hosts have the form that SplitFileAddress yields.
    const DomainCase cases[] = {
        {"a.b.c", "*.b.c"},
        {"b.c", "*.b.c"},
        {"w.x.y.z.com", "*.x.y.z.com"}, // five labels keep their last four
        {"192.168.0.1", nullptr},        // numeric
        {"10", nullptr},
        {"*.b.c", nullptr},
        {"localhost", nullptr},
        {"C:", "all local files"},
        {"//server/share", "//server"},
        {"//server", nullptr},
        {"", nullptr},
        {"a.b-2.c", "*.b-2.c"},
    };
    for (const auto& c : cases) {
        const auto pattern = DomainPattern(c.host);
        if (c.pattern) {
            // ASSERT leaves the test here when there is no pattern; EXPECT would go on to
            // dereference an empty optional below.
            ASSERT_TRUE(pattern.has_value()) << c.host;
            EXPECT_EQ(*pattern, c.pattern) << c.host;
        } else {
            // value_or lets the message be built from the optional without dereferencing it.
            EXPECT_FALSE(pattern.has_value()) << c.host << " gave " << pattern.value_or("");
        }
    }
}

TEST(AddressTests, ScriptAndSecureAddressesInAnyCase)
{
    // The near misses show that the whole prefix counts, and just at the start: "vbscript" lacks
    // the colon, "https:/a.b.c/" lacks a slash, and "javascript:" inside a path does not make a
    // script address.
    const struct {
        const char* address;
        bool script;
        bool https;
    } cases[] = {
        {"javascript:void(0)", true, false},
        {"JavaScript:open('x')", true, false},
        {"VBScript:msgbox", true, false},
        {"vbscript:", true, false},
        {"vbscriptx:foo", false, false},
        {"vbscript", false, false},
        {"http://a.b.c/javascript:", false, false},
        {"https://a.b.c/", false, true},
        {"HTTPS://a.b.c/", false, true},
        {"https:/a.b.c/", false, false},
        {"http://a.b.c/", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        // Both functions are run on each address, so a script address is also checked not to pass
        // as secure, and the reverse.
        EXPECT_EQ(IsScriptUrl(c.address), c.script) << c.address;
        EXPECT_EQ(IsHttpsUrl(c.address), c.https) << c.address;
    }
}

TEST(EscapeNonAlnum, EscapesEveryOtherByteInLowerCaseHex)
{
    EXPECT_EQ(EscapeNonAlnum("abcXYZ019"), "abcXYZ019");
    EXPECT_EQ(EscapeNonAlnum("a b/c.d"), "a%20b%2fc%2ed");
    // Byte 0xE9 is negative where char is signed and must still give two digits, not a
    // sign-extended value; 0x01 needs its leading zero.
    EXPECT_EQ(EscapeNonAlnum("\xE9\x01"), "%e9%01");
    EXPECT_EQ(EscapeNonAlnum(""), "");
}

TEST(SchemeCodes, MapBackToTheirPrefixes)
{
    // The slashes are part of the prefix and differ: three for file, none for about and
    // javascript. The last two entries are bare numbers expected to give an empty prefix, as
    // kSchemeUnknown does.
    const struct {
        int code;
        const char* prefix;
    } cases[] = {
        {kSchemeFtp, "ftp://"},        {kSchemeGopher, "gopher://"}, {kSchemeHttp, "http://"},
        {kSchemeUnknown, ""},          {kSchemeFile, "file:///"},    {kSchemeMailto, "mailto://"},
        {kSchemeMid, "mid://"},        {kSchemeCid, "cid://"},       {kSchemeNews, "news://"},
        {kSchemeNntp, "nntp://"},      {kSchemeProspero, "prospero://"}, {kSchemeTelnet, "telnet://"},
        {kSchemeWais, "wais://"},      {kSchemeAfs, "afs://"},       {kSchemeHttps, "https://"},
        {kSchemeAbout, "about:"},      {kSchemeJavascript, "javascript:"}, {0, ""}, {4110, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SchemePrefix(c.code), c.prefix) << c.code;
}

} // namespace
