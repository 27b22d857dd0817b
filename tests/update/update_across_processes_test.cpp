// Browser processes that look at a changed settings file at the same moment: the update
// waits for the monitor's mutex, and the file is applied by the first of them only.
#include "foundation/names.h"
#include "foundation/sp_mutex.h"
#include "settings_xml.h"
#include "support/child_process.h"
#include "support/data_files.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"
#include "update_child.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProcesses = 3;
constexpr DWORD kHangLimitMs = 60000;

class UpdateAcrossProcessesTest : public test::CleanSettingsTest {
protected:
    void TearDown() override
    {
        test::RemoveFile(m_file);
        test::CleanSettingsTest::TearDown();
    }
    std::string m_file = [] {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        return std::string(temp) + "adwarden-across-processes-" + std::to_string(::GetCurrentProcessId()) + ".xml";
    }();
};

TEST_F(UpdateAcrossProcessesTest, AChangedFileIsAppliedByOneProcessOnlyAndNeverWhileTheMonitorIsHeld)
{
    test::WriteBytes(m_file, test::Settings(test::UserValue("NAME=\"AcrossProcesses\" TYPE=\"DWORD\" VALUE=\"7\"")));
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);

    const winlib::KernelHandle ready(::CreateSemaphoreA(nullptr, 0, kProcesses, kUpdateChildReady));
    ASSERT_TRUE(ready);
    std::vector<std::unique_ptr<test::ChildProcess>> children;
    {
        // Held here as another process's update would hold it.
        CSPMutex monitor(names::kMonitorMutex);
        const CSPMutexLock held(monitor);
        ASSERT_TRUE(held.IsLocked());
        for (int i = 0; i < kProcesses; ++i) {
            children.push_back(std::make_unique<test::ChildProcess>(kUpdateChild));
            ASSERT_TRUE(children.back()->Started());
        }
        for (int i = 0; i < kProcesses; ++i)
            ASSERT_TRUE(test::WaitServingMessages(ready.get(), kHangLimitMs)) << "child " << i << " never came";
        for (const auto& child : children)
            EXPECT_EQ(child->Wait(1000), static_cast<DWORD>(-1)) << "an update went on under another's mutex";
        EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, names::kSettingsKey, "AcrossProcesses"));
    }
    std::vector<DWORD> codes;
    for (const auto& child : children)
        codes.push_back(child->Wait(kHangLimitMs));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<DWORD>(kChildApplied)), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<DWORD>(kChildFoundUnchanged)), kProcesses - 1);
    const auto value = test::RawQuery(HKEY_CURRENT_USER, names::kSettingsKey, "AcrossProcesses");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
}

} // namespace
