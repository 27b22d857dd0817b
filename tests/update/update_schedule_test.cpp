// The monitor's schedule: what a tick does at which frequencies, when the timer runs, and
// the update it sets going with the box and the notice to every toolbar that follow.
#include "update/update_schedule.h"

#include "foundation/messages.h"
#include "popup/lists/site_lists.h"
#include "settings_xml.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"
#include "support/toolbar_window.h"
#include "update/schedule_times.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr DWORD kNever = CScheduleTimes::kNever;

// Every row starts the clock at start and ticks once at start + elapsed.
TEST(ScheduleTimes, ATickDoesWhatIsDueAtItsFrequency)
{
    const struct {
        DWORD listSeconds, settingSeconds;
        DWORD start, elapsedMs;
        bool reloadLists, checkSettings;
    } cases[] = {
        {kNever, kNever, 1000, 0xFFFFFFF0, false, false}, // never, however long
        {0, 0, 1000, 0, true, true},                      // every tick
        {30, 60, 1000, 29999, false, false},
        {30, 60, 1000, 30000, true, false},
        {30, 60, 1000, 60000, true, true},
        {kNever, 60, 1000, 60000, false, true},
        {60, kNever, 1000, 60000, true, false},
        // The millisecond clock runs over between start and tick.
        {30, 30, 0xFFFFF000, 31000, true, true},
        {30, 30, 0xFFFFF000, 20000, false, false},
    };
    for (const auto& c : cases) {
        CScheduleTimes times(c.start);
        times.SetFrequencies(c.listSeconds, c.settingSeconds);
        const CScheduleTimes::Due due = times.Tick(c.start + c.elapsedMs);
        EXPECT_EQ(due.reloadLists, c.reloadLists) << c.listSeconds << " s after " << c.elapsedMs << " ms";
        EXPECT_EQ(due.checkSettings, c.checkSettings) << c.settingSeconds << " s after " << c.elapsedMs << " ms";
    }
}

TEST(ScheduleTimes, WhatWasDoneCountsFromItsTickAndTheRestKeepsItsTime)
{
    CScheduleTimes times(0);
    times.SetFrequencies(10, 25);
    EXPECT_TRUE(times.Tick(10000).reloadLists);
    EXPECT_FALSE(times.Tick(19999).reloadLists) << "counted from the reload, not from the start";
    const CScheduleTimes::Due due = times.Tick(25000);
    EXPECT_TRUE(due.reloadLists);
    EXPECT_TRUE(due.checkSettings) << "the check's span runs from the start all the while";
    EXPECT_FALSE(times.Tick(49999).checkSettings);
    EXPECT_TRUE(times.Tick(50000).checkSettings);
}

TEST(ScheduleTimes, TheTimerRunsOnlyWhenSomethingComesRound)
{
    const struct {
        DWORD listSeconds, settingSeconds;
        bool upgradePending, ticks;
    } cases[] = {
        {kNever, kNever, false, false},
        {kNever, kNever, true, true},
        {0, kNever, false, true},
        {kNever, 3600, false, true},
    };
    for (const auto& c : cases) {
        CScheduleTimes times(0);
        times.SetFrequencies(c.listSeconds, c.settingSeconds);
        EXPECT_EQ(times.NeedsTicks(c.upgradePending), c.ticks)
            << c.listSeconds << " " << c.settingSeconds << " " << c.upgradePending;
    }
}

std::atomic<int> g_settingsNotices{0};

void CountSettingsNotices(LPARAM code)
{
    if (code == kNotifySettingsUpdated)
        ++g_settingsNotices;
}

constexpr char kValueName[] = "ScheduleTestValue";
constexpr UINT kFastTickMs = 50;

class UpdateScheduleTest : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        test::CleanListsTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_file = std::string(temp) + "adwarden-schedule-test-" + std::to_string(::GetCurrentProcessId()) + ".xml";
        m_window = ::CreateWindowExA(0, "Static", "schedule", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        g_settingsNotices = 0;
        m_toolbarFrame = test::CreateToolbarFrame(&CountSettingsNotices);
        ASSERT_TRUE(m_toolbarFrame);
    }
    void TearDown() override
    {
        DestroySiteLists();
        ::DestroyWindow(m_toolbarFrame);
        ::DestroyWindow(m_window);
        test::RemoveFile(m_file);
        ::CoUninitialize();
        test::CleanListsTest::TearDown();
    }

    void WriteSettingsFile(const char* value, const char* key = "Software\\AdWarden")
    {
        test::WriteBytes(m_file, test::Settings(test::UserValue("KEY=\"" + std::string(key) + "\" NAME=\"" +
                                                                kValueName + "\" VALUE=\"" + value + "\"")));
    }
    static std::string Stored()
    {
        const auto value = test::RawQuery(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", kValueName);
        return value ? std::string(value->bytes.begin(), value->bytes.end()).c_str() : "<absent>";
    }

    std::string m_file;
    HWND m_window = nullptr;
    HWND m_toolbarFrame = nullptr;
};

TEST_F(UpdateScheduleTest, TheTimerRunsWhileAFileIsSetAndSomethingComesRound)
{
    const struct {
        const char* what;
        bool file;
        DWORD listSeconds, settingSeconds;
        const char* upgrade;
        bool parser, timer;
    } cases[] = {
        {"no settings file", false, 0, 0, "", false, false},
        {"nothing comes round", true, kNever, kNever, "", true, false},
        {"an upgrade waits", true, kNever, kNever, "C:\\upgrade.exe", true, true},
        {"lists every tick", true, 0, kNever, "", true, true},
        {"file every hour", true, kNever, 3600, "", true, true},
    };
    CUpdateSchedule schedule;
    schedule.Attach(m_window);
    for (const auto& c : cases) {
        test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", c.file ? m_file : "");
        test::SetSettingDword(HKEY_CURRENT_USER, "ListUpdateFrequency", c.listSeconds);
        test::SetSettingDword(HKEY_CURRENT_USER, "SettingUpdateFrequency", c.settingSeconds);
        test::SetSettingString(HKEY_CURRENT_USER, "UpgradeProgram", c.upgrade);
        schedule.ReloadSchedule();
        EXPECT_EQ(schedule.Parser() != nullptr, c.parser) << c.what;
        EXPECT_EQ(schedule.TimerRunning(), c.timer) << c.what;
        // The window's own timer says the same: a timer that is not running cannot be killed.
        EXPECT_EQ(::KillTimer(m_window, CUpdateSchedule::kTimerId) != FALSE, c.timer) << c.what;
        schedule.ReloadSchedule();
    }
}

// The schedule's window procedure: every tick of the schedule's timer to the schedule.
LRESULT CALLBACK ScheduleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == CUpdateSchedule::kTimerId) {
        reinterpret_cast<CUpdateSchedule*>(::GetWindowLongPtrA(window, GWLP_USERDATA))->OnTimer();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

class ScheduledUpdateTest : public UpdateScheduleTest {
protected:
    void Start()
    {
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_schedule));
        ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScheduleWindowProc));
        m_schedule.Attach(m_window);
    }
    void TearDown() override
    {
        ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcA));
        UpdateScheduleTest::TearDown();
    }

    CUpdateSchedule m_schedule{kFastTickMs};
};

// A file changed since the last update is applied by the next tick, once; every toolbar is
// told; the forced update applies the unchanged file again.
TEST_F(ScheduledUpdateTest, AChangedFileIsAppliedByATickOnceAndEveryToolbarIsTold)
{
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    test::SetSettingDword(HKEY_CURRENT_USER, "SettingUpdateFrequency", 0);
    Start();
    ASSERT_TRUE(m_schedule.TimerRunning());
    test::PumpFor(300ms);
    EXPECT_EQ(g_settingsNotices, 0) << "no file yet, nothing read";

    WriteSettingsFile("from the file");
    EXPECT_TRUE(test::PumpUntil([] { return Stored() == "from the file"; }));
    test::PumpFor(300ms);
    EXPECT_EQ(g_settingsNotices, 1);

    test::SetSettingString(HKEY_CURRENT_USER, kValueName, "changed by the user");
    test::PumpFor(300ms);
    EXPECT_EQ(Stored(), "changed by the user") << "an unchanged file is not applied again";
    EXPECT_EQ(g_settingsNotices, 1);
    EXPECT_TRUE(m_schedule.TimerRunning()) << "the update read the schedule again";

    m_schedule.UpdateNow(true, nullptr);
    EXPECT_EQ(Stored(), "from the file");
    EXPECT_EQ(g_settingsNotices, 2);
}

TEST_F(ScheduledUpdateTest, ATickLooksAtTheFileOnlyAtItsFrequency)
{
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    test::SetSettingDword(HKEY_CURRENT_USER, "SettingUpdateFrequency", 3600);
    Start();
    ASSERT_TRUE(m_schedule.TimerRunning());
    WriteSettingsFile("from the file");
    test::PumpFor(500ms);
    EXPECT_EQ(Stored(), "<absent>") << "an hour has not passed";
    EXPECT_EQ(g_settingsNotices, 0);
}

// The administrator's list files are read again at their own frequency, by the ticks.
TEST_F(ScheduledUpdateTest, TheListFilesAreReadAgainAtTheirFrequency)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    test::SetSettingDword(HKEY_CURRENT_USER, "ListUpdateFrequency", 0);
    CreateSiteLists();
    Start();
    auto entries = [] { return ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup).size(); };
    ASSERT_EQ(entries(), 1u);
    // Write times are kept to a few milliseconds at best: the change is visibly later.
    ::Sleep(50);
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\nsecond.test\r\n");
    EXPECT_TRUE(test::PumpUntil([&] { return entries() == 2u; }, 3s));
    EXPECT_EQ(g_settingsNotices, 0) << "no settings file to read";
}

// A box of the update serves the thread's messages, the schedule's ticks among them: none
// of those goes to work until the box is answered.
TEST_F(ScheduledUpdateTest, TicksThatComeWhileABoxIsUpAreDropped)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    test::SetSettingDword(HKEY_CURRENT_USER, "ListUpdateFrequency", 0);
    test::SetSettingDword(HKEY_CURRENT_USER, "SettingUpdateFrequency", 0);
    CreateSiteLists();
    Start();
    auto entries = [] { return ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup).size(); };
    std::atomic<std::size_t> entriesWhileUp{0};
    std::thread user([&] {
        HWND box = nullptr;
        for (int i = 0; i < 500 && !box; ++i) {
            box = ::FindWindowA("#32770", "AdWarden");
            ::Sleep(20);
        }
        if (!box)
            return;
        std::ofstream(shared, std::ios::binary | std::ios::trunc) << "{Other}\r\nfirst.test\r\nsecond.test\r\n";
        ::Sleep(20 * kFastTickMs);
        entriesWhileUp = entries();
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Refused: the tick that reads it shows a box.
    WriteSettingsFile("1", "Software\\Microsoft\\Internet Explorer");
    EXPECT_TRUE(test::PumpUntil([&] { return entries() == 2u; }, 10s)) << "read after the box";
    user.join();
    EXPECT_EQ(entriesWhileUp, 1u) << "a tick went to work while the box was up";
}

// A file the update refuses is shown in its own words, owned by the window given; the
// schedule is read again and the toolbars are told all the same.
TEST_F(UpdateScheduleTest, ARefusedFileIsShownAndTheToolbarsAreToldAllTheSame)
{
    test::SetSettingString(HKEY_CURRENT_USER, "SettingsFile", m_file);
    CUpdateSchedule schedule;
    schedule.Attach(m_window);
    ASSERT_FALSE(schedule.TimerRunning());
    WriteSettingsFile("1", "Software\\Microsoft\\Internet Explorer");
    test::SetSettingDword(HKEY_CURRENT_USER, "ListUpdateFrequency", 60);
    std::vector<test::SeenMessageBox> seen;
    {
        test::MessageBoxAnswerer answerer(IDOK);
        schedule.UpdateNow(false, m_toolbarFrame);
        seen = answerer.Seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text, "Security Violation. Unsupported  Key name.");
    EXPECT_EQ(Stored(), "<absent>");
    EXPECT_EQ(g_settingsNotices, 1);
    EXPECT_TRUE(schedule.TimerRunning()) << "the frequency written since is in force";
}

TEST_F(UpdateScheduleTest, NothingHappensWithoutASettingsFile)
{
    CUpdateSchedule schedule;
    schedule.Attach(m_window);
    WriteSettingsFile("from the file");
    {
        test::MessageBoxAnswerer answerer(IDOK);
        schedule.UpdateNow(true, nullptr);
        EXPECT_TRUE(answerer.Seen().empty());
    }
    EXPECT_EQ(Stored(), "<absent>");
    EXPECT_EQ(g_settingsNotices, 0);
}

} // namespace
