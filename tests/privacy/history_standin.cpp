#include "history_standin.h"

#include "history_config.h"
#include "zones_environment.h"

#include "winlib/bstr.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <shlguid.h>
#include <shlwapi.h>
#include <urlhist.h>

namespace test {

namespace {

class CHistoryRegistration : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(CallHistoryStandIn("DllRegisterServer"), S_OK); }
};

// Runs during static initialisation, so the environment is in place before RUN_ALL_TESTS;
// googletest takes ownership of it.
const auto* const g_registration = ::testing::AddGlobalTestEnvironment(new CHistoryRegistration);

winlib::ComPtr<IUrlHistoryStg2> Store()
{
    winlib::ComPtr<IUrlHistoryStg2> store;
    EXPECT_EQ(::CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                 store.put_void()),
              S_OK);
    return store;
}

} // namespace

HRESULT CallHistoryStandIn(const char* exportName)
{
    // The library object outlives the exported call below, which runs code inside that module.
    winlib::Library library(::LoadLibraryA(zones_test::WindowsPath(HISTORY_STANDIN_PATH).c_str()));
    if (!library)
        return HRESULT_FROM_WIN32(::GetLastError());
    using Export = HRESULT(WINAPI*)();
    const auto call = reinterpret_cast<Export>(::GetProcAddress(library.get(), exportName));
    return call ? call() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
}

void SeedHistory(const std::string& address)
{
    const winlib::ComPtr<IUrlHistoryStg2> store = Store();
    ASSERT_TRUE(store);
    const winlib::Bstr url(address);
    const winlib::Bstr title("A visited page");
    ASSERT_EQ(store->AddUrl(url.get(), title.get(), 0), S_OK);
}

bool InHistory(const std::string& address)
{
    const winlib::ComPtr<IUrlHistoryStg2> store = Store();
    const winlib::Bstr url(address);
    // A store that could not be created reads as "not in history", with the failure already
    // recorded by Store.
    return store && store->QueryUrl(url.get(), 0, nullptr) == S_OK;
}

void EmptyHistory()
{
    ::SHDeleteKeyW(HKEY_CURRENT_USER, history::kVisitedKey);
}

} // namespace test
