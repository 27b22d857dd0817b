/*
 * Feeds literal addresses to the cracking functions and compares the pieces and the forms built
 * from them. CrackUrlParts is checked for scheme, host, path and port, for refusals and for very
 * long input. CrackUrl, which fills buffers supplied by the caller, is called directly to check
 * its retry and its handling of flags. The remaining tests cover the normalized, folder, server,
 * host and domain forms and the two canonicalising functions.
 */
#include "foundation/url_crack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row: address and decode go in, the other four fields are what UrlParts must hold afterwards.
struct CrackCase {
    const char* address;
    bool decode;
    int scheme;
    // The host keeps the letter case of the address and never includes a user name or password. It
    // is empty for mailto, news, about and javascript, where all that follows the colon becomes
    // the path.
    const char* host;
    const char* path;
    // Without a port in the address, http gives 80, https 443 and ftp 21; the other schemes here,
    // gopher included, give 0.
    INTERNET_PORT port;
};

// What the add-on relies on when it takes the platform's cracker's word: schemes mapped to
// the product's codes, file addresses split into drive or share and a "/" path.
TEST(CrackUrlParts, GivesSchemeHostPathAndPort)
{
    const CrackCase cases[] = {
        {"http://a.b.c:8080/dir/page.html?x=1&y=2", false, kSchemeHttp, "a.b.c", "/dir/page.html?x=1&y=2", 8080},
        {"http://user:pw@a.b.c/index.html", false, kSchemeHttp, "a.b.c", "/index.html", 80},
        {"https://secure.b.c/x", false, kSchemeHttps, "secure.b.c", "/x", 443},
        {"ftp://ftp.b.c/pub/f", false, kSchemeFtp, "ftp.b.c", "/pub/f", 21},
        {"gopher://g.b.c/1", false, kSchemeGopher, "g.b.c", "/1", 0},
        {"mailto:me@b.c", false, kSchemeMailto, "", "me@b.c", 0},
        {"news:comp.lang", false, kSchemeNntp, "", "comp.lang", 0},
        {"about:blank", false, kSchemeAbout, "", "blank", 0},
        {"javascript:open('x')", false, kSchemeJavascript, "", "open('x')", 0},
        {"res://shdoclc.dll/navcancl.htm", false, kSchemeUnknown, "shdoclc.dll", "/navcancl.htm", 0},
        {"HTTP://A.B.C/Index.html", false, kSchemeHttp, "A.B.C", "/Index.html", 80},
        {"http://a.b.c/a b", false, kSchemeHttp, "a.b.c", "/a%20b", 80},
        {"http://a.b.c/%4a%20b", true, kSchemeHttp, "a.b.c", "/J%20b", 80}, // decoded, unsafe bytes encoded again
        // File addresses, in browser mode and decoded.
        {"file:///C|/dir/a%20b.html#frag", false, kSchemeFile, "C:", "/dir/a b.html", 0},
        {"file:///C|/dir/a%20b.html#frag", true, kSchemeFile, "C:", "/dir/a b.html", 0},
        {"file:///C:/dir/a%20b.html", false, kSchemeFile, "C:", "/dir/a b.html", 0},
        {"file:///C:/dir/a%20b.html", true, kSchemeFile, "C:", "/dir/a b.html", 0},
        {"file://C|/dir/x.html", false, kSchemeFile, "C:", "/dir/x.html", 0},
        {"file:///C:/dir/%4a.html", false, kSchemeFile, "C:", "/dir/J.html", 0},
        {"file:///C:/dir/%a4.html", false, kSchemeFile, "C:", "", 0},
        {"C:\\dir\\x.html", false, kSchemeFile, "C:", "/dir/x.html", 0},
        {"file://server/share/dir/x.html", false, kSchemeFile, "//server/share", "/dir/x.html", 0},
        {"file://server/share/dir/x.html", true, kSchemeFile, "//server/share", "/dir/x.html", 0},
    };
    for (const auto& c : cases) {
        UrlParts parts;
        // A refusal ends the whole test, as the parts would then mean nothing; the EXPECT checks
        // below let the later rows run.
        ASSERT_TRUE(CrackUrlParts(c.address, c.decode, parts)) << c.address;
        EXPECT_EQ(parts.scheme, c.scheme) << c.address;
        EXPECT_EQ(parts.host, c.host) << c.address << (c.decode ? " (decoded)" : "");
        EXPECT_EQ(parts.path, c.path) << c.address << (c.decode ? " (decoded)" : "");
        EXPECT_EQ(parts.port, c.port) << c.address;
    }
}

TEST(CrackUrlParts, RefusesTextThatIsNoAddress)
{
    for (const char* text : {"", "blank", "a.b.c", "*.b.c", "a.b.c/index.html"}) {
        UrlParts parts;
        // Stale content on purpose: a refusal must also reset the output, or a caller that reuses
        // the struct would see the host of an earlier address.
        parts.host = "left over";
        EXPECT_FALSE(CrackUrlParts(text, false, parts)) << text;
        EXPECT_EQ(parts.scheme, kSchemeUnknown) << text;
        EXPECT_EQ(parts.host, "") << text;
    }
}

// A page chooses the length of its address: one past the platform's usual limit of 2084
// characters is still taken apart whole, so it cannot slip past the lists.
TEST(CrackUrlParts, TakesAddressesOfAnyLength)
{
    // At 2100 characters the tail alone is past 2084, so an address is too long whether the tail
    // sits in the path or in the query.
    const std::string tail(2100, 'x');
    // Two rows probe other edges. 2083 times 'y' plus the slash makes a path of exactly 2084
    // characters in an address of 2102. 250 times 'h' plus ".example" makes a host of 258, above
    // WinINet's INTERNET_MAX_HOST_NAME_LENGTH of 256.
    const struct {
        std::string address;
        bool decode;
        std::string host;
        std::string path;
    } cases[] = {
        {"http://ads.example/" + tail, false, "ads.example", "/" + tail},
        {"http://ads.example/" + tail, true, "ads.example", "/" + tail},
        {"http://ads.example/page?" + tail, false, "ads.example", "/page?" + tail},
        {"http://ads.example/" + std::string(2083, 'y'), false, "ads.example", "/" + std::string(2083, 'y')},
        {"http://" + std::string(250, 'h') + ".example/" + tail, false, std::string(250, 'h') + ".example", "/" + tail},
    };
    for (const auto& c : cases) {
        UrlParts parts;
        // The messages carry only the length, since the address itself would add over 2000
        // characters to each.
        ASSERT_TRUE(CrackUrlParts(c.address, c.decode, parts)) << c.address.size() << (c.decode ? " decoded" : "");
        EXPECT_EQ(parts.scheme, kSchemeHttp);
        EXPECT_EQ(parts.host, c.host) << c.address.size();
        EXPECT_EQ(parts.path, c.path) << c.address.size();
        // With no port or credentials in these rows, the normalized form is exactly the parts
        // joined again, so nothing may be cut on this way either.
        EXPECT_EQ(NormalizeUrl(c.address, c.decode), "http://" + c.host + c.path) << c.address.size();
    }
    EXPECT_EQ(HostOf("http://ads.example/" + tail), "ads.example");
    EXPECT_EQ(ServerUrl("http://ads.example/" + tail, false), "http://ads.example");
}

TEST(CrackUrl, RetriesCanonicalisationWithTheSizeThePlatformAsksFor)
{
    // Longer than the first buffer of 2084 characters.
    const std::string address = "http://a.b.c/" + std::string(3000, 'x');
    // The path buffer has to hold the slash, 3000 characters and a terminator; 64 is plenty for
    // "a.b.c".
    std::vector<char> host(64), path(4096);
    URL_COMPONENTSA parts = {};
    // WinINet requires the structure size to be filled in before the structure is used.
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host.data();
    // The lengths go in as buffer capacities and come back as the number of characters copied; the
    // path check at the end relies on that.
    parts.dwHostNameLength = static_cast<DWORD>(host.size());
    parts.lpszUrlPath = path.data();
    parts.dwUrlPathLength = static_cast<DWORD>(path.size());
    int scheme = 0;
    INTERNET_PORT port = 0;
    // The address has 13 + 3000 = 3013 characters, so the call can only succeed by canonicalising
    // again into a larger buffer.
    ASSERT_TRUE(CrackUrl(address.c_str(), parts, scheme, port, ICU_BROWSER_MODE));
    EXPECT_EQ(scheme, kSchemeHttp);
    EXPECT_EQ(port, 80);
    EXPECT_EQ(std::string(path.data(), parts.dwUrlPathLength), "/" + std::string(3000, 'x'));
}

TEST(CrackUrl, PassesOnlyTheCanonicalisationFlags)
{
    // ICU_ENCODE_PERCENT lies outside the canonicalisation bits; passed on, it would turn
    // "%4a" into "%254a" instead of letting ICU_DECODE make it "J".
    char path[256];
    // Only the path is requested: components whose pointer is null and whose length is 0 are not
    // returned.
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    int scheme = 0;
    INTERNET_PORT port = 0;
    ASSERT_TRUE(CrackUrl("http://a.b.c/%4ax", parts, scheme, port, ICU_ENCODE_PERCENT | ICU_DECODE));
    EXPECT_STREQ(path, "/Jx");
}

// One address with the three forms made from it, all with decoding off. Text that cannot be taken
// apart gives three empty strings.
struct FormCase {
    const char* address;
    const char* normalized;
    // In these rows, the normalized form up to and including its last slash; "about:blank" has no
    // slash and stays whole.
    const char* folder;
    // Scheme and host with no slash after them. A mailto address has no host to stop at and keeps
    // its full normalized form.
    const char* server;
};

TEST(AddressForms, NormalizedFolderAndServerForms)
{
    const FormCase cases[] = {
        // A port and a query: scheme, host and path, without the port.
        {"http://a.b.c:8080/dir/page.html?x=1", "http://a.b.c/dir/page.html?x=1", "http://a.b.c/dir/", "http://a.b.c"},
        {"http://user:pw@a.b.c/", "http://a.b.c/", "http://a.b.c/", "http://a.b.c"},
        {"http://a.b.c", "http://a.b.c/", "http://a.b.c/", "http://a.b.c"},
        {"https://s.b.c/x/y", "https://s.b.c/x/y", "https://s.b.c/x/", "https://s.b.c"},
        {"file:///C|/dir/a%20b.html#x", "file:///C:/dir/a b.html", "file:///C:/dir/", "file:///C:"},
        {"mailto:me@b.c", "mailto://me@b.c", "mailto://", "mailto://me@b.c"},
        {"about:blank", "about:blank", "about:blank", "about:blank"},
        {"javascript:void(0)", "javascript:void(0)", "javascript:void(0)", "javascript:void(0)"},
        {"a.b.c", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeUrl(c.address, false), c.normalized) << c.address;
        EXPECT_EQ(FolderUrl(c.address, false), c.folder) << c.address;
        EXPECT_EQ(ServerUrl(c.address, false), c.server) << c.address;
    }
}

TEST(AddressForms, HostAndDomain)
{
    const struct {
        const char* address;
        const char* host;
        const char* domain;
    } cases[] = {
        {"http://www.b.c/x", "www.b.c", "*.b.c"},
        {"http://b.c:81/", "b.c", "*.b.c"},
        {"http://10.0.0.1/", "10.0.0.1", "10.0.0.1"},
        {"http://localhost/", "localhost", "localhost"},
        {"file:///C:/x.html", "C:", "all local files"},
        {"file://server/share/x/y.html", "//server/share", "//server"},
        {"not an address", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostOf(c.address), c.host) << c.address;
        EXPECT_EQ(DomainOf(c.address), c.domain) << c.address;
    }
}

TEST(Canonicalize, DecodedAndBrowserForms)
{
    // The two functions work in opposite directions on a space, so a result of one must not be
    // compared with a result of the other.
    EXPECT_EQ(CanonicalizeDecoded("http://a.b.c/a%20b"), "http://a.b.c/a b");
    EXPECT_EQ(CanonicalizeForBrowser("http://a.b.c/a b"), "http://a.b.c/a%20b");
    // A bare host gains the root slash.
    EXPECT_EQ(CanonicalizeForBrowser("http://a.b.c"), "http://a.b.c/");
    // Nothing to canonicalise is handed back as it came.
    EXPECT_EQ(CanonicalizeDecoded(""), "");
}

} // namespace
