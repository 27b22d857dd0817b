// The hooks of a browser thread keep the window that last got a mouse press or a key press;
// real input (SendInput) goes to windows of the test's own thread.
#include "foundation/last_input_target.h"
#include "foundation/thread_hooks.h"
#include "support/mouse_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Gives each test a visible top-level window with a button and an edit field on the test's own
// thread. A test acquires the hooks, sends input, and reads what they recorded through
// GetLastInputTarget. That record outlives a single test, so it is cleared at both ends.
class LastInputTargetTest : public testing::Test {
protected:
    void SetUp() override
    {
        top = ::CreateWindowExA(0, "Static", "input test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        button = ::CreateWindowExA(0, "Button", "press", WS_CHILD | WS_VISIBLE, 20, 20, 120, 40, top, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        edit = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 100, 120, 30, top, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(top && button && edit);
        ::SetForegroundWindow(top);
        // Handles the messages of showing and activating the window first, so the record is
        // cleared only after they are through.
        Pump();
        ClearLastInputTarget();
    }

    void TearDown() override
    {
        // Tests may end with uses still held, so the count is drained here; otherwise the hooks
        // would still be in place for the next test.
        while (CThreadHooks::UsesOfCurrentThread() > 0)
            CThreadHooks::Release();
        ::DestroyWindow(top);
        ClearLastInputTarget();
    }

    // Dispatches what arrives for a while: hooks run when the thread takes its input.
    static void Pump(std::chrono::milliseconds duration = std::chrono::milliseconds(300))
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        // Runs for the full time even when the queue is empty, because injected input may arrive
        // late. A click or key press therefore takes at least 300 ms.
        while (std::chrono::steady_clock::now() < end) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Real mouse input goes to whatever lies at that point of the screen, so the window must be
    // visible and uncovered.
    static void Click(HWND window)
    {
        test::ClickCentre(window);
        Pump();
    }

    static void PressKey()
    {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = 'A';
        // The release is sent along with the press, so the key does not stay down for later tests.
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        Pump();
    }

    HWND top = nullptr;
    HWND button = nullptr;
    HWND edit = nullptr;
};

TEST_F(LastInputTargetTest, AMousePressRecordsWindowClassAndTopLevelWindow)
{
    CThreadHooks::Acquire();
    Click(button);
    const LastInputTarget target = GetLastInputTarget();
    EXPECT_EQ(target.window, button);
    EXPECT_EQ(target.topLevel, top);
    EXPECT_EQ(target.className, "Button");
}

TEST_F(LastInputTargetTest, AKeyPressRecordsTheFocusWindowAndKeepsTheClassName)
{
    CThreadHooks::Acquire();
    // This click supplies the class name that the key press below must leave alone.
    Click(button);
    ::SetFocus(edit);
    PressKey();
    const LastInputTarget target = GetLastInputTarget();
    EXPECT_EQ(target.window, edit);
    EXPECT_EQ(target.topLevel, top);
    // Still the button's class although the window is now the edit field: after a key press the
    // fields of the record can describe different windows.
    EXPECT_EQ(target.className, "Button");

    ClearLastInputTarget();
    const LastInputTarget cleared = GetLastInputTarget();
    EXPECT_EQ(cleared.window, nullptr);
    EXPECT_EQ(cleared.topLevel, nullptr);
    EXPECT_EQ(cleared.className, "");
}

TEST_F(LastInputTargetTest, TheHooksLiveWhileTheThreadHoldsAUse)
{
    CThreadHooks::Acquire();
    CThreadHooks::Acquire();
    // Uses are counted, so each Acquire needs its own Release before the hooks go.
    EXPECT_EQ(CThreadHooks::UsesOfCurrentThread(), 2u);
    CThreadHooks::Release();
    Click(button);
    EXPECT_EQ(GetLastInputTarget().window, button) << "one use is left";

    CThreadHooks::Release();
    EXPECT_EQ(CThreadHooks::UsesOfCurrentThread(), 0u);
    // Without this the button from the earlier click would still be recorded, and the null check
    // below would say nothing about the second click.
    ClearLastInputTarget();
    Click(button);
    EXPECT_EQ(GetLastInputTarget().window, nullptr) << "the last use took the hooks away";

    // Giving back what the thread does not hold changes nothing.
    CThreadHooks::Release();
    EXPECT_EQ(CThreadHooks::UsesOfCurrentThread(), 0u);
}

TEST_F(LastInputTargetTest, SuspendRemovesTheHooksAndResumePutsThemBack)
{
    CThreadHooks::Acquire();
    // Takes effect although a use is still held; Resume then works without another Acquire.
    CThreadHooks::Suspend();
    Click(button);
    EXPECT_EQ(GetLastInputTarget().window, nullptr);

    CThreadHooks::Resume();
    Click(button);
    EXPECT_EQ(GetLastInputTarget().window, button);
}

TEST_F(LastInputTargetTest, TheListOfADropDownIsNoTarget)
{
    // ComboLBox is the system's window class for the list that a combo box drops down.
    const HWND list = ::CreateWindowExA(0, "ComboLBox", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 300, 300, 120, 80,
                                        top, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(list);
    CThreadHooks::Acquire();
    Click(button);
    Click(list);
    // The click on the list is passed over, neither recorded nor clearing the earlier target.
    EXPECT_EQ(GetLastInputTarget().window, button);
    ::DestroyWindow(list);
}

} // namespace
