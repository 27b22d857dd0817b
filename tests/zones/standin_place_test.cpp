// How the stand-in takes the place of Wine's zone classes: through their registration in
// the prefix only, handing what Wine does to Wine and recording what neither does.
#include "zones_config.h"
#include "zones_environment.h"

#include "winlib/com_ptr.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <urlmon.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zones_test::CZoneKeysReset;

winlib::ComPtr<IInternetSecurityManager> SecurityManager()
{
    winlib::ComPtr<IInternetSecurityManager> manager;
    EXPECT_EQ(::CoCreateInstance(CLSID_InternetSecurityManager, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IInternetSecurityManager, manager.put_void()),
              S_OK);
    return manager;
}

std::string ServerOf(const char* clsid)
{
    char path[MAX_PATH] = "";
    DWORD type = 0, size = sizeof path;
    ::SHGetValueA(HKEY_LOCAL_MACHINE, (std::string("Software\\Classes\\CLSID\\") + clsid + "\\InprocServer32").c_str(),
                  nullptr, &type, path, &size);
    return path;
}

TEST(StandInPlace, RegisteringPutsItOverWinesClassesAndUnregisteringGivesThemBack)
{
    CZoneKeysReset reset;
    const char* const wineClasses[] = {"{7b8a2d94-0ac9-11d1-896c-00c04fb6bfc4}", "{7b8a2d95-0ac9-11d1-896c-00c04fb6bfc4}"};
    auto wineServersUntouched = [&] {
        for (const char* clsid : wineClasses)
            EXPECT_NE(StrStrIA(ServerOf(clsid).c_str(), "urlmon.dll"), nullptr) << clsid;
    };
    EXPECT_EQ(SecurityManager()->SetZoneMapping(2, L"https://www.update.example", SZM_CREATE), S_OK);
    wineServersUntouched();

    ASSERT_EQ(zones_test::CallStandInExport("DllUnregisterServer"), S_OK);
    EXPECT_EQ(SecurityManager()->SetZoneMapping(2, L"https://www.other.example", SZM_CREATE), E_NOTIMPL) << "Wine's own";
    winlib::ComPtr<IInternetZoneManager> zoneManager;
    ASSERT_EQ(::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetZoneManager,
                                 zoneManager.put_void()),
              S_OK);
    DWORD policy = 0;
    EXPECT_EQ(zoneManager->SetZoneActionPolicy(3, 0x1400, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                               URLZONEREG_HKCU),
              E_NOTIMPL);
    wineServersUntouched();

    ASSERT_EQ(zones_test::CallStandInExport("DllRegisterServer"), S_OK);
    EXPECT_EQ(SecurityManager()->SetZoneMapping(2, L"https://www.update.example", SZM_DELETE), S_OK);
    wineServersUntouched();
}

// Wine's answers come back unchanged; what Wine does not implement either is recorded, as
// are the enumeration's methods the add-on never calls.
TEST(StandInPlace, WhatNeitherImplementsIsRecordedAsUnexpected)
{
    CZoneKeysReset reset;
    winlib::ComPtr<IInternetSecurityManager> manager = SecurityManager();
    DWORD zone = 0;
    EXPECT_EQ(manager->MapUrlToZone(L"http://www.example.org/", &zone, 0), S_OK);
    EXPECT_EQ(zone, 3u);
    EXPECT_EQ(manager->MapUrlToZone(nullptr, &zone, 0), E_INVALIDARG); // Wine's own check
    winlib::ComPtr<IInternetZoneManager> zoneManager;
    ASSERT_EQ(::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetZoneManager,
                                 zoneManager.put_void()),
              S_OK);
    ZONEATTRIBUTES attributes{};
    attributes.cbSize = sizeof attributes;
    EXPECT_EQ(zoneManager->GetZoneAttributes(2, &attributes), S_OK);
    EXPECT_TRUE(zones_test::UnexpectedCalls().empty());

    EXPECT_EQ(zoneManager->LogAction(0x1400, L"http://www.example.org/", L"", 0), E_NOTIMPL);
    winlib::ComPtr<IEnumString> list;
    ASSERT_EQ(manager->GetZoneMappings(2, list.put(), 0), S_OK);
    winlib::ComPtr<IEnumString> clone;
    EXPECT_EQ(list->Clone(clone.put()), E_NOTIMPL);
    EXPECT_FALSE(clone);
    EXPECT_EQ(list->Skip(1), E_NOTIMPL);
    const std::vector<std::string> recorded = {"IInternetZoneManager::LogAction", "IEnumString::Clone",
                                               "IEnumString::Skip"};
    EXPECT_EQ(zones_test::UnexpectedCalls(), recorded);
}

// The shipped add-on reaches zones through the platform's class names only: neither
// build holds the stand-in's file name, key or class ids, as text or as a GUID.
TEST(StandInPlace, TheShippedDllsKnowNothingOfIt)
{
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    auto utf16 = [](const std::string& text) {
        std::string wide;
        for (char c : text) {
            wide.push_back(c);
            wide.push_back('\0');
        }
        return wide;
    };
    std::vector<std::string> needles;
    for (const std::string& text : {std::string("zones_standin"), std::string("AdwardenTest"),
                                    std::string("8e1c4b52-7a3d-4f60-9b21-5c6d7e8f9a0")}) {
        needles.push_back(lower(text));
        needles.push_back(utf16(lower(text)));
    }
    for (const CLSID* clsid : {&zones::kSecurityManagerClsid, &zones::kZoneManagerClsid})
        needles.emplace_back(reinterpret_cast<const char*>(clsid), sizeof *clsid);

    std::stringstream paths(SHIPPED_DLLS);
    std::string path;
    int checked = 0;
    while (std::getline(paths, path, '|')) {
        SCOPED_TRACE(path);
        std::ifstream file(zones_test::WindowsPath(path), std::ios::binary);
        ASSERT_TRUE(file) << "cannot read " << path;
        const std::string bytes = lower(std::string(std::istreambuf_iterator<char>(file), {}));
        ASSERT_GT(bytes.size(), 10000u);
        for (const std::string& needle : needles)
            EXPECT_EQ(bytes.find(needle), std::string::npos);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
    // The search finds what is there: the stand-in itself holds them.
    std::ifstream standIn(zones_test::StandInPath(), std::ios::binary);
    const std::string own(std::istreambuf_iterator<char>(standIn), {});
    EXPECT_NE(own.find(needles.back()), std::string::npos);
}

} // namespace
