// The process's monitor window: on a thread of its own, it outlives the browser thread
// that started it; a broadcast suspend takes the input hooks of the browser threads away
// and a resume gives them back; a colour change reaches every toolbar.
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/mouse_input.h"
#include "support/settings_writers.h"
#include "support/toolbar_window.h"

#include "foundation/last_input_target.h"
#include "foundation/messages.h"
#include "foundation/thread_hooks.h"
#include "host/monitor_thread.h"
#include "host/sp_monitor_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Drives a CMonitorThread from the test thread and watches its window from outside, through window
// handles, broadcasts and mouse input. A test adds a band, works with the handle that Window()
// returns and removes the band again, so that the monitor has ended before its object goes. Pump
// serves the test thread's own message queue during each wait: the button and the toolbar frame
// belong to this thread, and their input and sent messages get through only while it handles
// messages. For the hook test this thread also plays the browser thread.
void Pump(std::chrono::milliseconds duration = std::chrono::milliseconds(300))
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Click(HWND window)
{
    // The mouse input only reaches the button once this thread takes it out of its queue, so the
    // result of a click may be read only after the pump.
    test::ClickCentre(window);
    Pump();
}

// As the system does it: to every top-level window.
void BroadcastPower(WPARAM event)
{
    // The timeout counts for each window separately, so one slow program on the desktop can delay
    // the broadcast but not stop it. The answer is required by the call and is not used.
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_POWERBROADCAST, event, 0, SMTO_ABORTIFHUNG, 5000, &answer);
}

// The monitor windows of this program's class that exist now.
std::vector<HWND> MonitorWindows()
{
    std::vector<HWND> found;
    HWND window = nullptr;
    // Each search goes on behind the window found last; the null start means the first top-level
    // window.
    while ((window = ::FindWindowExA(nullptr, window, CSPMonitorWindow::ClassName(), nullptr)) != nullptr)
        found.push_back(window);
    return found;
}

class MonitorWindowTest : public test::CleanListsTest {
protected:
    void TearDown() override
    {
        // Hook uses are counted per thread. The suspend test acquires one and leaves its release
        // to this loop, which also covers a test that an ASSERT ended early.
        while (CThreadHooks::UsesOfCurrentThread() > 0)
            CThreadHooks::Release();
        CleanListsTest::TearDown();
    }
};

TEST_F(MonitorWindowTest, OutlivesTheBrowserThreadThatStartedItAndGoesWithTheLastBand)
{
    // Has to be set before the first AddBand, because the trace line checked below is written when
    // the window is created.
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    CMonitorThread monitor;
    HWND started = nullptr;
    std::thread first([&] {
        monitor.AddBand();
        started = monitor.Window();
    });
    // Windows die with the thread that created them, so a window still there after the join cannot
    // belong to the thread that called AddBand. The join also makes it proper to read started
    // here.
    first.join();
    ASSERT_TRUE(::IsWindow(started));
    EXPECT_NE(::GetWindowThreadProcessId(started, nullptr), ::GetCurrentThreadId());
    EXPECT_FALSE(::IsWindowVisible(started));
    EXPECT_TRUE(::GetWindowLongPtrA(started, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_NE(test::ReadBytes(test::DataFile("awtrace.txt")).find(" MONWindow Create\r\n"), std::string::npos);

    // The first browser window's band is gone and its thread has ended; a second one lives.
    monitor.AddBand();
    // Two bands less one leaves one. The removal comes from a thread that never added a band, so
    // the count cannot be kept per thread.
    std::thread([&] { monitor.RemoveBand(); }).join();
    EXPECT_TRUE(::IsWindow(started));
    EXPECT_EQ(monitor.Window(), started) << "one monitor per process";
    EXPECT_EQ(MonitorWindows(), std::vector<HWND>{started});

    monitor.RemoveBand();
    EXPECT_EQ(monitor.Window(), nullptr);
    // Window() is null at once, but the window itself may take a little longer to go: up to 100
    // rounds of 20 ms, about two seconds.
    for (int i = 0; i < 100 && ::IsWindow(started); ++i)
        Pump(std::chrono::milliseconds(20));
    EXPECT_FALSE(::IsWindow(started)) << "the final release of the last band ends it";
    EXPECT_TRUE(MonitorWindows().empty());

    // A later band starts a new one.
    monitor.AddBand();
    EXPECT_TRUE(::IsWindow(monitor.Window()));
    monitor.RemoveBand();
}

TEST_F(MonitorWindowTest, SuspendTakesTheHooksOfBrowserThreadsAwayAndResumeGivesThemBack)
{
    const HWND top = ::CreateWindowExA(0, "Static", "browser thread", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                       300, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    const HWND button = ::CreateWindowExA(0, "Button", "press", WS_CHILD | WS_VISIBLE, 20, 20, 120, 40, top, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(top && button);
    ::SetForegroundWindow(top);
    Pump();
    CThreadHooks::Acquire();
    CMonitorThread monitor;
    monitor.AddBand();
    ASSERT_TRUE(::IsWindow(monitor.Window()));

    // The steps build on each other within one monitor. Event 10 is sent while the hooks are away
    // and must leave them away; event 4 comes after a failed query gave them back and must leave
    // them in place.
    const struct {
        WPARAM event;
        bool hooked; // afterwards
    } steps[] = {
        {CSPMonitorWindow::kQuerySuspend, false},
        {10, false}, // PBT_APMPOWERSTATUSCHANGE: nothing changes
        {CSPMonitorWindow::kResumeSuspend, true},
        {CSPMonitorWindow::kQuerySuspend, false},
        {CSPMonitorWindow::kQuerySuspendFailed, true},
        {4, true}, // PBT_APMSUSPEND
    };
    for (const auto& step : steps) {
        BroadcastPower(step.event);
        // Asked with event 10 because that one leaves the hooks as the step under test has set
        // them.
        EXPECT_EQ(::SendMessageA(monitor.Window(), WM_POWERBROADCAST, 10, 0), 0) << "a suspension is never refused";
        // Without this, the button recorded in an earlier round would pass for a hooked click in
        // this one.
        ClearLastInputTarget();
        Click(button);
        EXPECT_EQ(GetLastInputTarget().window, step.hooked ? button : nullptr) << "after event " << step.event;
    }
    monitor.RemoveBand();
    ::DestroyWindow(top);
}

// At namespace scope because the frame's callback captures nothing.
std::atomic<int> g_rebuilds{0};

TEST_F(MonitorWindowTest, AColourChangeHasEveryToolbarRebuildItsImages)
{
    g_rebuilds = 0;
    const HWND frame = test::CreateToolbarFrame([](LPARAM code) {
        if (code == kNotifyRebuildImages)
            ++g_rebuilds;
    });
    ASSERT_TRUE(frame);
    CMonitorThread monitor;
    monitor.AddBand();
    ASSERT_TRUE(::IsWindow(monitor.Window()));

    // SetSysColors sends WM_SYSCOLORCHANGE to every top-level window, the monitor's too.
    const int element = COLOR_WINDOW;
    // The colour is set to the value it already has, so the broadcast goes out and the desktop
    // looks the same afterwards.
    const COLORREF colour = ::GetSysColor(element);
    ASSERT_TRUE(::SetSysColors(1, &element, &colour));
    for (int i = 0; i < 100 && g_rebuilds == 0; ++i)
        Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(g_rebuilds, 1);

    monitor.RemoveBand();
    ::DestroyWindow(frame);
}

} // namespace
