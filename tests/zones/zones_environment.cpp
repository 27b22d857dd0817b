#include "zones_environment.h"

#include "zones_config.h"

#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cstring>
#include <utility>

namespace zones_test {

namespace {

// The values the tests change, saved before and put back after every test.
struct SavedValue {
    HKEY root;
    DWORD zone;
    const char* name;
};
const SavedValue kSaved[] = {
    {HKEY_CURRENT_USER, 2, "Flags"},  {HKEY_LOCAL_MACHINE, 2, "Flags"}, {HKEY_CURRENT_USER, 3, "1400"},
    {HKEY_CURRENT_USER, 3, "1A10"},   {HKEY_CURRENT_USER, 3, "1C00"},   {HKEY_LOCAL_MACHINE, 2, "1200"},
    {HKEY_CURRENT_USER, 1, "1608"},
};

std::vector<std::pair<bool, DWORD>>& Saved()
{
    static std::vector<std::pair<bool, DWORD>> saved;
    return saved;
}

std::string ZonePath(DWORD zone)
{
    return std::string(zones::kZonesKey) + std::to_string(zone);
}

// Registers the stand-in once for the whole program, as the browser stand-in does for a
// scenario, and starts COM.
class CStandInRegistration : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        ASSERT_EQ(CallStandInExport("DllRegisterServer"), S_OK);
    }
    void TearDown() override { ::CoUninitialize(); }
};

const auto* const g_registration = ::testing::AddGlobalTestEnvironment(new CStandInRegistration);

} // namespace

std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

std::string StandInPath()
{
    return WindowsPath(ZONES_STANDIN_PATH);
}

HRESULT CallStandInExport(const char* name)
{
    winlib::Library library(::LoadLibraryA(StandInPath().c_str()));
    if (!library)
        return HRESULT_FROM_WIN32(::GetLastError());
    using Export = HRESULT(WINAPI*)();
    const auto call = reinterpret_cast<Export>(::GetProcAddress(library.get(), name));
    return call ? call() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
}

// Emptied, not deleted: without the key Wine's MapUrlToZone puts every address in no
// zone at all (URLZONE_INVALID, with S_OK).
void EmptyDomains()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, zones::kDomainsKey);
    winlib::RegKey key;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, zones::kDomainsKey, 0, nullptr, 0, KEY_READ, nullptr, key.put(),
                                nullptr),
              ERROR_SUCCESS);
}

CZoneKeysReset::CZoneKeysReset()
{
    EmptyDomains();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, zones::kRecordKey);
    Saved().clear();
    for (const SavedValue& value : kSaved) {
        DWORD data = 0;
        const bool present = ReadZoneDword(value.root, value.zone, value.name, data);
        Saved().emplace_back(present, data);
    }
}

CZoneKeysReset::~CZoneKeysReset()
{
    EmptyDomains();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, zones::kRecordKey);
    for (std::size_t i = 0; i < Saved().size(); ++i) {
        const SavedValue& value = kSaved[i];
        if (Saved()[i].first)
            WriteZoneDword(value.root, value.zone, value.name, Saved()[i].second);
        else
            DeleteZoneValue(value.root, value.zone, value.name);
    }
}

std::vector<std::string> UnexpectedCalls()
{
    std::vector<std::string> calls;
    char list[4096] = "";
    DWORD type = 0, size = sizeof list - 2;
    if (::SHGetValueA(HKEY_CURRENT_USER, zones::kRecordKey, zones::kUnexpectedCalls, &type, list, &size) !=
            ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return calls;
    for (const char* name = list; *name; name += std::strlen(name) + 1)
        calls.emplace_back(name);
    return calls;
}

bool ReadZoneDword(HKEY root, DWORD zone, const char* name, DWORD& value)
{
    DWORD type = 0, data = 0, size = sizeof data;
    if (::SHGetValueA(root, ZonePath(zone).c_str(), name, &type, &data, &size) != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    value = data;
    return true;
}

void WriteZoneDword(HKEY root, DWORD zone, const char* name, DWORD value)
{
    ASSERT_EQ(::SHSetValueA(root, ZonePath(zone).c_str(), name, REG_DWORD, &value, sizeof value), ERROR_SUCCESS);
}

void DeleteZoneValue(HKEY root, DWORD zone, const char* name)
{
    ::SHDeleteValueA(root, ZonePath(zone).c_str(), name);
}

} // namespace zones_test
