// The window hooks load the real Adwarden.dll into programs that are not browsers (the
// desktop's own process among them) and it stays loaded there for their lifetime. Such a
// copy must hold none of the user's files: the trace and the log could no longer be deleted
// or replaced, and a new trace would go on in a file nobody can clear.
#include "adwarden_dll.h"

#include "support/data_files.h"
#include "support/settings_writers.h"
#include "winlib/handles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class LoadedModule : public test::CleanSettingsTest {};

TEST_F(LoadedModule, AProgramThatOnlyLoadsTheModuleHoldsNoDataFile)
{
    for (const DWORD logging : {1u, 2u}) {
        SCOPED_TRACE(logging);
        test::SetSettingDword(HKEY_CURRENT_USER, "Logging", logging);
        const winlib::Library dll(::LoadLibraryA(AdwardenDllPath().c_str()));
        ASSERT_TRUE(dll) << AdwardenDllPath() << " error " << ::GetLastError();
        for (const char* name : {"awtrace.txt", "WardenLog.txt", "Allow.npp", "Exclude.npp"}) {
            const std::string path = test::DataFile(name);
            EXPECT_TRUE(::DeleteFileA(path.c_str()) || !test::Exists(path)) << name << " is held open";
        }
    }
}

} // namespace
