// SetZoneMapping and GetZoneMappings of the stand-in, created as the add-on creates the
// security manager and read back through Wine's own MapUrlToZone.
#include "zones_config.h"
#include "zones_environment.h"

#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <urlmon.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zones_test::CZoneKeysReset;

constexpr HRESULT kAlreadyMapped = HRESULT_FROM_WIN32(ERROR_FILE_EXISTS); // 0x80070050
constexpr HRESULT kNotMapped = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

class ZoneMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_InternetSecurityManager, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IInternetSecurityManager, m_manager.put_void()),
                  S_OK);
        // The verification flag is a test of its own; everywhere else it is off.
        zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x43);
    }

    HRESULT Map(DWORD zone, const std::string& pattern, DWORD flags = SZM_CREATE)
    {
        return m_manager->SetZoneMapping(zone, Wide(pattern).c_str(), flags);
    }

    DWORD ZoneOf(const std::string& url)
    {
        DWORD zone = 0xFFFF;
        EXPECT_EQ(m_manager->MapUrlToZone(Wide(url).c_str(), &zone, 0), S_OK) << url;
        return zone;
    }

    std::vector<std::string> Mappings(DWORD zone)
    {
        std::vector<std::string> patterns;
        winlib::ComPtr<IEnumString> list;
        EXPECT_EQ(m_manager->GetZoneMappings(zone, list.put(), 0), S_OK);
        if (!list)
            return patterns;
        EXPECT_EQ(list->Reset(), S_OK);
        for (;;) {
            LPOLESTR text = nullptr;
            ULONG fetched = 0;
            if (list->Next(1, &text, &fetched) != S_OK || fetched != 1)
                break;
            patterns.emplace_back(text, text + std::wcslen(text));
            ::CoTaskMemFree(text);
        }
        std::sort(patterns.begin(), patterns.end());
        return patterns;
    }

    static bool DomainsValue(const std::string& subkey, const std::string& name, DWORD& zone)
    {
        DWORD type = 0, size = sizeof zone;
        return ::SHGetValueA(HKEY_CURRENT_USER, (std::string(zones::kDomainsKey) + "\\" + subkey).c_str(),
                             name.c_str(), &type, &zone, &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
    }

    CZoneKeysReset m_reset;
    winlib::ComPtr<IInternetSecurityManager> m_manager;
};

// Each pattern lands where the browser keeps it, and Wine's MapUrlToZone sends exactly
// the addresses it covers into the zone (the Internet zone, 3, for the others).
TEST_F(ZoneMapping, AMappingIsStoredAsTheBrowserStoresItAndWineFollowsIt)
{
    struct Case {
        const char* pattern;
        const char* key;
        const char* value;
        std::vector<const char*> inside;
        std::vector<const char*> outside;
    };
    const Case cases[] = {
        {"*.update.example", "update.example", "*",
         {"http://update.example/", "http://www.update.example/x", "https://a.update.example/"},
         {"http://other.example/", "http://update.example.net/"}},
        {"HTTPS://Secure.Shop.example/", "shop.example\\secure", "https",
         {"https://secure.shop.example/pay"},
         {"http://secure.shop.example/", "https://shop.example/", "https://www.shop.example/"}},
        {"http://*.mail.news.example", "news.example\\*.mail", "http",
         {"http://in.mail.news.example/"},
         {"https://in.mail.news.example/", "http://news.example/"}},
        {"intranet", "intranet", "*", {"http://intranet/", "ftp://intranet/"}, {"http://intranet.example/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_EQ(Map(2, c.pattern), S_OK);
        DWORD stored = 0;
        EXPECT_TRUE(DomainsValue(c.key, c.value, stored));
        EXPECT_EQ(stored, 2u);
        for (const char* url : c.inside)
            EXPECT_EQ(ZoneOf(url), 2u) << url;
        for (const char* url : c.outside)
            EXPECT_NE(ZoneOf(url), 2u) << url;
    }
}

TEST_F(ZoneMapping, ATakenPatternIsRefusedWithFileExistsWhateverItsZone)
{
    ASSERT_EQ(Map(2, "*.update.example"), S_OK);
    ASSERT_EQ(Map(1, "http://www.corp.example"), S_OK);
    EXPECT_EQ(Map(2, "*.update.example"), kAlreadyMapped);
    EXPECT_EQ(Map(2, "update.example"), kAlreadyMapped); // the same key and value
    EXPECT_EQ(Map(2, "http://www.corp.example/"), kAlreadyMapped);
    EXPECT_EQ(ZoneOf("http://www.corp.example/"), 1u);
    // Another scheme of the same server is another mapping.
    EXPECT_EQ(Map(2, "https://www.corp.example"), S_OK);
    EXPECT_EQ(ZoneOf("https://www.corp.example/"), 2u);
}

TEST_F(ZoneMapping, DeletingTakesTheMappingAndItsEmptyKeysAway)
{
    ASSERT_EQ(Map(2, "*.update.example"), S_OK);
    ASSERT_EQ(Map(2, "http://www.corp.example"), S_OK);
    ASSERT_EQ(Map(2, "https://www.corp.example"), S_OK);
    ASSERT_EQ(ZoneOf("http://www.corp.example/"), 2u);

    EXPECT_EQ(Map(2, "http://www.corp.example", SZM_DELETE), S_OK);
    EXPECT_EQ(ZoneOf("http://www.corp.example/"), 3u);
    EXPECT_EQ(ZoneOf("https://www.corp.example/"), 2u);
    EXPECT_EQ(Map(2, "http://www.corp.example", SZM_DELETE), kNotMapped);
    EXPECT_EQ(Map(1, "https://www.corp.example", SZM_DELETE), kNotMapped); // not in that zone
    EXPECT_EQ(ZoneOf("https://www.corp.example/"), 2u);

    EXPECT_EQ(Map(2, "https://www.corp.example", SZM_DELETE), S_OK);
    EXPECT_EQ(Map(2, "*.update.example", SZM_DELETE), S_OK);
    EXPECT_EQ(ZoneOf("http://update.example/"), 3u);
    winlib::RegKey domains;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, zones::kDomainsKey, 0, KEY_READ, domains.put()), ERROR_SUCCESS);
    DWORD subkeys = 1;
    ASSERT_EQ(::RegQueryInfoKeyA(domains.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
    // A mapped pattern can be added again once deleted.
    EXPECT_EQ(Map(2, "*.update.example"), S_OK);
}

// With the zone's "require server verification" flag (bit 0x4 of its Flags, the user's
// value, else the machine's), only https patterns are taken, as the browser does.
TEST_F(ZoneMapping, TheVerificationFlagAdmitsSecurePatternsOnly)
{
    struct Case {
        bool userFlags;
        DWORD flags;
        const char* pattern;
        HRESULT result;
    };
    DWORD machineFlags = 0;
    ASSERT_TRUE(zones_test::ReadZoneDword(HKEY_LOCAL_MACHINE, 2, "Flags", machineFlags));
    ASSERT_NE(machineFlags & zones::kRequireVerification, 0u) << "Wine's default for the Trusted sites zone";
    const Case cases[] = {
        {true, 0x47, "*.update.example", E_ACCESSDENIED},
        {true, 0x47, "http://www.update.example", E_ACCESSDENIED},
        {true, 0x47, "https://www.update.example", S_OK},
        {true, 0x43, "*.update.example", S_OK},
        {false, 0, "*.update.example", E_ACCESSDENIED}, // the machine's flags count then
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + (c.userFlags ? " user flags " + std::to_string(c.flags) : " machine"));
        zones_test::EmptyDomains();
        if (c.userFlags)
            zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", c.flags);
        else
            zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 2, "Flags");
        EXPECT_EQ(Map(2, c.pattern), c.result);
        EXPECT_EQ(Mappings(2).size(), c.result == S_OK ? 1u : 0u);
    }
    // Deleting is never refused for want of https.
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x43);
    ASSERT_EQ(Map(2, "*.update.example"), S_OK);
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x47);
    EXPECT_EQ(Map(2, "*.update.example", SZM_DELETE), S_OK);
}

TEST_F(ZoneMapping, TheZonesPatternsAreListedAsTheyWereGiven)
{
    for (const char* pattern : {"*.update.example", "https://secure.shop.example", "http://*.mail.news.example",
                                "intranet", "www.office.example"})
        ASSERT_EQ(Map(2, pattern), S_OK) << pattern;
    ASSERT_EQ(Map(1, "*.corp.example"), S_OK);
    ASSERT_EQ(Map(1, "https://www.office.example"), S_OK);

    const std::vector<std::string> trusted = {"*.update.example", "http://*.mail.news.example",
                                              "https://secure.shop.example", "intranet", "www.office.example"};
    EXPECT_EQ(Mappings(2), trusted);
    const std::vector<std::string> local = {"*.corp.example", "https://www.office.example"};
    EXPECT_EQ(Mappings(1), local);
    EXPECT_TRUE(Mappings(4).empty());

    // Each listed pattern names its own mapping: deleting it by that name works.
    for (const std::string& pattern : trusted)
        EXPECT_EQ(Map(2, pattern, SZM_DELETE), S_OK) << pattern;
    EXPECT_TRUE(Mappings(2).empty());
    EXPECT_EQ(Mappings(1), local);
}

TEST_F(ZoneMapping, TheEnumerationHandsOutStringsTheCallerFreesAndStartsAgainOnReset)
{
    ASSERT_EQ(Map(2, "*.a.example"), S_OK);
    ASSERT_EQ(Map(2, "*.b.example"), S_OK);
    winlib::ComPtr<IEnumString> list;
    ASSERT_EQ(m_manager->GetZoneMappings(2, list.put(), 0), S_OK);
    LPOLESTR texts[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(list->Next(3, texts, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(std::wstring(texts[0]) + L" " + texts[1], L"*.a.example *.b.example");
    ::CoTaskMemFree(texts[0]);
    ::CoTaskMemFree(texts[1]);
    EXPECT_EQ(list->Next(1, texts, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(list->Reset(), S_OK);
    EXPECT_EQ(list->Next(1, texts, nullptr), S_OK);
    EXPECT_STREQ(texts[0], L"*.a.example");
    ::CoTaskMemFree(texts[0]);
    // A snapshot: what is mapped later is not in it.
    ASSERT_EQ(Map(2, "*.c.example"), S_OK);
    EXPECT_EQ(list->Next(2, texts, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    ::CoTaskMemFree(texts[0]);
}

TEST_F(ZoneMapping, WhatIsNoSitePatternIsRefusedAndChangesNothing)
{
    for (const wchar_t* pattern : {L"", L"*", L"*.", L"http://", L"://www.example.com", L"www.example.com/page",
                                   L"http://www.example.com:8080", L"www..example.com", L"www.*.example.com",
                                   L"10.0.0.1", L"ex ample.com", L"caf\x00e9\x4e2d.example"}) {
        EXPECT_EQ(m_manager->SetZoneMapping(2, pattern, SZM_CREATE), E_INVALIDARG)
            << std::string(pattern, pattern + std::wcslen(pattern));
    }
    const std::wstring longHost = std::wstring(300, L'a') + L".example";
    EXPECT_EQ(m_manager->SetZoneMapping(2, longHost.c_str(), SZM_CREATE), E_INVALIDARG);
    EXPECT_EQ(m_manager->SetZoneMapping(2, nullptr, SZM_CREATE), E_INVALIDARG);
    EXPECT_EQ(m_manager->SetZoneMapping(2, L"*.example.com", 2), E_INVALIDARG);
    EXPECT_EQ(m_manager->SetZoneMapping(77, L"*.example.com", SZM_CREATE), E_INVALIDARG);
    EXPECT_TRUE(Mappings(2).empty());
    EXPECT_EQ(m_manager->GetZoneMappings(2, nullptr, 0), E_POINTER);
}

} // namespace
