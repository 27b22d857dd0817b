/*
 * Tests a window subclass for browser-like frames by driving real top-level windows with messages
 * and then looking at their rectangles, visibility, menus and answers. CreateFrame attaches the
 * subclass through a hook while the window is still being created, so the subclass sits above
 * FrameProc, which records what the frame looked like when it was destroyed. A FrameToolbar child
 * stands in for the add-on's toolbar and decides what the subclass may do. The fixture keeps the
 * frames it is given and destroys the survivors after each test. Several tests move the cursor,
 * press mouse buttons or change the foreground window, so they need an interactive desktop.
 */
#include "support/clean_lists.h"
#include "support/message_pump.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_state_codes.h"
#include "foundation/shared_state.h"
#include "host/sp_top_subclass2.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace std::chrono_literals;

constexpr char kFrameClass[] = "AdwSubclassTestFrame";

// What the test frames saw.
std::map<HWND, RECT> g_rectAtDestroy;
// Both destroy records are taken inside WM_DESTROY because the handle can no longer be queried
// once the frame has closed. Entries are not erased; a handle value that Windows reuses simply
// overwrites its entry at the next destruction.
std::map<HWND, bool> g_visibleAtDestroy;
// The reply to kFrameInCommand asked from within WM_COMMAND, which a test cannot ask for itself
// because SendMessageA returns only after the command has ended.
std::map<HWND, LRESULT> g_inCommandAnswer;

// Runs beneath the subclass, so it sees a message only when the subclass passes it down, and sees
// the window in the state the subclass has left it in.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        g_rectAtDestroy[hwnd] = rect;
        g_visibleAtDestroy[hwnd] = ::IsWindowVisible(hwnd) != FALSE;
    }
    if (message == WM_COMMAND) {
        // On the same thread this send calls the window's current procedure directly, so the
        // subclass is entered a second time while its outer WM_COMMAND call is still on the stack.
        g_inCommandAnswer[hwnd] = ::SendMessageA(hwnd, PopupStateMsg(), kFrameInCommand, 0);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// The frame subclass is installed while the frame is born, as the creation hooks do.
struct Birth {
    bool hidden;
    HWND origin;
};
// Points to a local of CreateFrame and is therefore set only around CreateWindowExA. It is per
// thread, as is the hook that reads it.
thread_local Birth* g_birth = nullptr;

LRESULT CALLBACK SubclassAtBirth(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_birth) {
        CSPTopSubclass2::SubclassFrame(reinterpret_cast<HWND>(wParam), g_birth->hidden, g_birth->origin);
        // Cleared after the first window, so that any further window created during the same
        // CreateWindowExA call is not subclassed too.
        g_birth = nullptr;
    }
    // A nonzero result would make Windows abandon the creation, so the answer is left to the next
    // hook.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Takes edges, not a size: {100, 100, 600, 500} becomes a window at (100, 100) measuring 500 by
// 400. The frame starts invisible unless the style adds WS_VISIBLE.
HWND CreateFrame(bool hidden, HWND origin = nullptr, RECT rect = {100, 100, 600, 500}, DWORD style = 0)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The class is registered on the first call only; later calls find it. When the lookup fails,
    // the structure is filled in here and registered.
    if (!::GetClassInfoExA(::GetModuleHandleA(nullptr), kFrameClass, &windowClass)) {
        windowClass.lpfnWndProc = &FrameProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kFrameClass;
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        ::RegisterClassExA(&windowClass);
    }
    Birth birth{hidden, origin};
    g_birth = &birth;
    // No module handle is needed, because the hook is limited to a thread of this process and its
    // procedure lives in the program itself.
    const HHOOK hook = ::SetWindowsHookExA(WH_CBT, &SubclassAtBirth, nullptr, ::GetCurrentThreadId());
    const HWND frame = ::CreateWindowExA(0, kFrameClass, "Frame", WS_OVERLAPPEDWINDOW | style, rect.left, rect.top,
                                         rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr);
    ::UnhookWindowsHookEx(hook);
    // If creation failed before the hook ran, the pointer would otherwise outlive the local it
    // refers to.
    g_birth = nullptr;
    return frame;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

// The add-on's toolbar inside a frame, answering the frame subclass's questions.
class FrameToolbar {
public:
    // The object pointer is stored before the procedure is replaced, so Proc finds it from its
    // first message on. The window keeps only this raw pointer and does not own the object.
    explicit FrameToolbar(HWND frame)
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        if (!::GetClassInfoExA(::GetModuleHandleA(nullptr), names::kToolbarClass, &windowClass)) {
            windowClass.lpfnWndProc = &::DefWindowProcA;
            windowClass.hInstance = ::GetModuleHandleA(nullptr);
            windowClass.lpszClassName = names::kToolbarClass;
            ::RegisterClassExA(&windowClass);
        }
        m_window = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 10, 10, frame, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    }
    // 0 refuses a resize, anything else allows it. Tests change it between steps, and it takes
    // effect at the next question.
    LRESULT resizeAnswer = 1;
    LRESULT systemMenuAnswer = 1;
    // Each notification code in order of arrival, including those that get the default answer, so
    // back() is the latest question or request.
    std::vector<LPARAM> codes;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<FrameToolbar*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && message == NotifyMsg()) {
            self->codes.push_back(lParam);
            if (lParam == kNotifyResizeAllowed)
                return self->resizeAnswer;
            if (lParam == kNotifySystemMenuOpens)
                return self->systemMenuAnswer;
            return 1;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

class FrameSubclass : public test::CleanListsTest {
protected:
    // Frames that closed themselves during the test are skipped. The query owner is reset because
    // it would otherwise carry the handle of a destroyed frame into the next test; the base class
    // then wipes settings and files.
    void TearDown() override
    {
        for (const HWND frame : m_frames) {
            if (::IsWindow(frame))
                ::DestroyWindow(frame);
        }
        GetSharedState().hQueryOwner = 0;
        CleanListsTest::TearDown();
    }
    // Registers the frame for TearDown at once, so it is destroyed even when an assertion ends the
    // test early.
    HWND Frame(bool hidden, HWND origin = nullptr, RECT rect = {100, 100, 600, 500}, DWORD style = 0)
    {
        const HWND frame = CreateFrame(hidden, origin, rect, style);
        m_frames.push_back(frame);
        return frame;
    }
    std::vector<HWND> m_frames;
};

TEST(FrameGeometry, StandardRectangleAndPlausibility)
{
    // The corner stays at (10, 10). On 1024 by 768 the size is 682 by 512, two thirds of the
    // screen with fractions dropped; on 1600 by 1200 it is 800 by 600, less than the two thirds of
    // 1066 by 800.
    EXPECT_EQ(StandardFrameRect(1024, 768), (RECT{10, 10, 692, 522}));
    EXPECT_EQ(StandardFrameRect(1600, 1200), (RECT{10, 10, 810, 610}));
    // The cases sit on the limits: 99 pixels of width fail while 100 by 100 passes, and a right
    // edge at 1025 fails while the full 1024 by 768 screen passes. Negative edges fail, including
    // those of the place where hidden frames are kept.
    const struct {
        RECT rect;
        bool plausible;
    } cases[] = {
        {{100, 100, 600, 500}, true},
        {{100, 100, 600, 180}, false}, // 80 pixels high
        {{100, 100, 199, 500}, false},
        {{100, 100, 200, 200}, true},
        {{-10, 100, 600, 500}, false},
        {{100, 100, 1025, 500}, false},
        {{0, 0, 1024, 768}, true},
        {{-1000, -1000, -500, -600}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlausibleFrameRect(c.rect, 1024, 768), c.plausible) << c.rect;
}

TEST(FrameGeometry, HiddenFrameLifetime)
{
    // The lifetime is the setting plus 2000 ms, held to 10000: 7999 gives 9999, and 8000 reaches
    // the ceiling. Added in 32 bits without a guard, 0xFFFFFFFF + 2000 would wrap to 1999.
    EXPECT_EQ(HiddenFrameLifetime(1000), 3000u);
    EXPECT_EQ(HiddenFrameLifetime(0), 2000u);
    EXPECT_EQ(HiddenFrameLifetime(7999), 9999u);
    EXPECT_EQ(HiddenFrameLifetime(8000), 10000u);
    EXPECT_EQ(HiddenFrameLifetime(25000), 10000u);
    EXPECT_EQ(HiddenFrameLifetime(0xFFFFFFFF), 10000u) << "no wrap-around";
}

TEST_F(FrameSubclass, AnswersWhatTheFrameIs)
{
    const HWND plain = CreateFrame(false);
    m_frames.push_back(plain);
    EXPECT_EQ(::SendMessageA(Frame(true), PopupStateMsg(), kFrameAskState, 0), kFrameHiddenPopup);
    EXPECT_EQ(::SendMessageA(plain, PopupStateMsg(), kFrameAskState, 0), kFrameSubclassed);

    ::SendMessageA(plain, WM_COMMAND, 1, 0);
    EXPECT_EQ(g_inCommandAnswer[plain], 1) << "code 4 while the frame runs a command";
    // The same question outside a command gets 0, so the state must end together with the command.
    EXPECT_EQ(::SendMessageA(plain, PopupStateMsg(), kFrameInCommand, 0), 0);
}

TEST_F(FrameSubclass, HiddenFrameShownSitsOffScreenAndGoesBackBeforeClosing)
{
    const HWND frame = Frame(true);
    ::ShowWindow(frame, SW_SHOWNA);
    // Only the position changes, the size of 500 by 400 is kept: -1000 + 500 = -500 and -1000 +
    // 400 = -600.
    EXPECT_EQ(WindowRect(frame), (RECT{-1000, -1000, -500, -600}));
    ::SendMessageA(frame, WM_NCPAINT, 1, 0);
    EXPECT_FALSE(::IsWindowVisible(frame)) << "painting hides it again";

    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    // The close was posted, not sent, so it reaches the frame only while messages are pumped.
    test::PumpUntil([&] { return !::IsWindow(frame); });
    EXPECT_EQ(g_rectAtDestroy[frame], (RECT{100, 100, 600, 500}));
    EXPECT_FALSE(g_visibleAtDestroy[frame]);
}

TEST_F(FrameSubclass, AFrameThatIsNotThePopupAfterAllIsLetGoAsAnOrdinaryOne)
{
    // With a setting of 0 the hidden frame's lifetime is 2000 ms, short enough for the test to
    // wait past it. It is written before the frame is created.
    test::SetSettingDword(HKEY_CURRENT_USER, "CloseWaitTime", 0);
    const HWND frame = Frame(true);
    ::ShowWindow(frame, SW_SHOWNA);
    ::SendMessageA(frame, WM_NCPAINT, 1, 0);
    ASSERT_FALSE(::IsWindowVisible(frame));

    ::SendMessageA(frame, PopupStateMsg(), kFrameNotThePopup, 0);
    EXPECT_EQ(::SendMessageA(frame, PopupStateMsg(), kFrameAskState, 0), kFrameSubclassed);
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_EQ(WindowRect(frame), (RECT{100, 100, 600, 500})) << "back where it was born";
    // The extended style bits that mark a hidden frame must go as well, not just the position and
    // the invisibility.
    EXPECT_EQ(::GetWindowLongPtrA(frame, GWL_EXSTYLE) & CSPTopSubclass2::kHiddenFrameExStyle, 0);
    ::SendMessageA(frame, WM_NCPAINT, 1, 0);
    EXPECT_TRUE(::IsWindowVisible(frame)) << "painting no longer hides it";
    // 2500 ms is longer than the 2000 ms lifetime, so a deadline that was still running would
    // close the frame here.
    test::PumpFor(2500ms);
    EXPECT_TRUE(::IsWindow(frame)) << "the held popup's deadline is off";
}

TEST_F(FrameSubclass, AnImplausibleSavedRectangleBecomesTheStandardOne)
{
    // The expected rectangle depends on the machine's primary screen, so it is computed from the
    // same metrics and not written as numbers.
    const RECT standard = StandardFrameRect(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const struct {
        RECT shownAt;
        RECT closedAt;
    } cases[] = {
        {{100, 100, 600, 180}, standard}, // 80 pixels high
        {{-200, 100, 300, 500}, standard},
        {{50, 60, 450, 360}, {50, 60, 450, 360}},
    };
    for (const auto& c : cases) {
        const HWND frame = Frame(true, nullptr, c.shownAt);
        ::ShowWindow(frame, SW_SHOWNA);
        ::SendMessageA(frame, WM_CLOSE, 0, 0);
        // WM_CLOSE was sent, so the frame has been destroyed by now and its record can be read
        // without pumping.
        EXPECT_EQ(g_rectAtDestroy[frame], c.closedAt) << c.shownAt;
    }
}

TEST_F(FrameSubclass, AHiddenFrameClosesItselfAfterCloseWaitTimePlusTwoSeconds)
{
    // 1000 + 2000 gives a deadline of 3000 ms: the frame must still exist after 1500 ms and be
    // gone well within the further 5 seconds.
    test::SetSettingDword(HKEY_CURRENT_USER, "CloseWaitTime", 1000);
    const HWND frame = Frame(true);
    test::PumpFor(1500ms);
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_TRUE(test::PumpUntil([&] { return !::IsWindow(frame); }, 5s));
}

TEST_F(FrameSubclass, AHeldPopupClosesWhenTheWindowThatOpenedItQuits)
{
    const HWND opener = Frame(false);
    // The origin handed to the popup is a child window, while the quit message names the top-level
    // frame, so the subclass has to connect the toolbar with the frame that contains it.
    const HWND openerToolbar = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, opener, nullptr, nullptr, nullptr);
    const HWND other = Frame(false);
    const HWND held = Frame(true, openerToolbar);
    const HWND plain = Frame(false, openerToolbar);

    ::SendMessageA(held, PopupStateMsg(), kFrameOriginQuits, reinterpret_cast<LPARAM>(other));
    ::SendMessageA(plain, PopupStateMsg(), kFrameOriginQuits, reinterpret_cast<LPARAM>(opener));
    // Pumping gives a wrongly posted close the chance to arrive; checking at once could miss it.
    test::PumpFor(100ms);
    EXPECT_TRUE(::IsWindow(held)) << "another browser window quit";
    EXPECT_TRUE(::IsWindow(plain)) << "only held popups go";

    ::SendMessageA(held, PopupStateMsg(), kFrameOriginQuits, reinterpret_cast<LPARAM>(opener));
    EXPECT_TRUE(test::PumpUntil([&] { return !::IsWindow(held); }, 2s));
}

TEST_F(FrameSubclass, TheSystemMenuBeginsWithTheTwoCommands)
{
    const HWND frame = Frame(false);
    // FALSE returns the frame's own copy of the menu. TRUE would reset it to the default and drop
    // the added commands.
    const HMENU menu = ::GetSystemMenu(frame, FALSE);
    ASSERT_NE(menu, nullptr);
    char text[64] = {};
    EXPECT_EQ(::GetMenuItemID(menu, 0), kSysCommandMakeNormalWindow);
    ::GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Make this a normal window");
    EXPECT_EQ(::GetMenuItemID(menu, 1), kSysCommandForceOntoScreen);
    ::GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Force window onto screen");
    EXPECT_TRUE(::GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(FrameSubclass, MakeNormalIsGreyUnlessTheToolbarSaysOtherwise)
{
    const HWND bare = Frame(false);
    // In the WM_INITMENUPOPUP below, the TRUE in the high word of lParam says that the menu being
    // opened is the window menu.
    const HMENU bareMenu = ::GetSystemMenu(bare, FALSE);
    ::SendMessageA(bare, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bareMenu), MAKELPARAM(0, TRUE));
    EXPECT_TRUE(::GetMenuState(bareMenu, kSysCommandMakeNormalWindow, MF_BYCOMMAND) & MF_GRAYED) << "no toolbar";

    const HWND frame = Frame(false);
    FrameToolbar toolbar(frame);
    const HMENU menu = ::GetSystemMenu(frame, FALSE);
    ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    EXPECT_FALSE(::GetMenuState(menu, kSysCommandMakeNormalWindow, MF_BYCOMMAND) & MF_GRAYED);
    // Opening the menu must ask exactly one question; a second notification would make the vectors
    // differ.
    EXPECT_EQ(toolbar.codes, std::vector<LPARAM>{kNotifySystemMenuOpens});

    // Choosing it asks the toolbar to make the window normal.
    ::SendMessageA(frame, WM_SYSCOMMAND, kSysCommandMakeNormalWindow, 0);
    EXPECT_EQ(toolbar.codes.back(), kNotifyMakeNormal);
}

TEST_F(FrameSubclass, ForceOntoScreenRestoresAMaximisedFrameAndPlacesItAtTheStandardRectangle)
{
    const HWND frame = Frame(false, nullptr, {300, 300, 700, 600});
    FrameToolbar toolbar(frame);
    toolbar.resizeAnswer = 0; // a page may not resize this window; the user's command still may
    ::ShowWindow(frame, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(::IsZoomed(frame));
    ::SendMessageA(frame, WM_SYSCOMMAND, kSysCommandForceOntoScreen, 0);
    EXPECT_FALSE(::IsZoomed(frame));
    EXPECT_TRUE(::IsWindowVisible(frame));
    // The frame ends at the standard rectangle and not at {300, 300, 700, 600}, where merely
    // restoring it would have put it.
    EXPECT_EQ(WindowRect(frame), StandardFrameRect(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
}

TEST_F(FrameSubclass, APagesResizeIsRefusedWhileTheToolbarRefusesButNeverTheUsers)
{
    const RECT start{100, 100, 600, 500};
    const HWND frame = Frame(false, nullptr, start);
    FrameToolbar toolbar(frame);
    ::ShowWindow(frame, SW_SHOWNA);
    // A bare SetWindowPos, outside any sizing loop or system command, is what a resize by the page
    // looks like to the subclass.
    const auto pageResizes = [&] {
        ::SetWindowPos(frame, nullptr, 150, 160, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    };

    toolbar.resizeAnswer = 0;
    pageResizes();
    EXPECT_EQ(WindowRect(frame), start) << "refused";
    EXPECT_EQ(toolbar.codes.back(), kNotifyResizeAllowed);

    // The user drags a border: between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
    ::SendMessageA(frame, WM_ENTERSIZEMOVE, 0, 0);
    pageResizes();
    // The requested 300 by 200 at (150, 160) gives the edges 150 + 300 = 450 and 160 + 200 = 360.
    EXPECT_EQ(WindowRect(frame), (RECT{150, 160, 450, 360}));
    ::SendMessageA(frame, WM_EXITSIZEMOVE, 0, 0);
    ::SetWindowPos(frame, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    // The permission ends with WM_EXITSIZEMOVE. A refusal holds back the move as well as the new
    // size.
    EXPECT_EQ(WindowRect(frame), (RECT{150, 160, 450, 360})) << "refused again";

    // Maximising and restoring are the user's.
    ::SendMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(::IsZoomed(frame));
    ::SendMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    // Restoring must return to the rectangle from the drag, although the toolbar still refuses
    // resizes.
    EXPECT_EQ(WindowRect(frame), (RECT{150, 160, 450, 360}));

    toolbar.resizeAnswer = 1;
    ::SetWindowPos(frame, nullptr, 100, 100, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowRect(frame), start) << "allowed";
}

TEST_F(FrameSubclass, AResizeWithThePrimaryButtonDownOnASizingCursorIsTheUsers)
{
    const RECT start{100, 100, 600, 500};
    const HWND frame = Frame(false, nullptr, start);
    FrameToolbar toolbar(frame);
    toolbar.resizeAnswer = 0;
    ::ShowWindow(frame, SW_SHOWNA);
    // The presses land on the bare desktop: on a window they could start its own modal
    // loop (a press on a border sizes it until the button comes up).
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);

    // The input flags name physical buttons. With the buttons swapped the right one is primary, so
    // the same press changes from refused to allowed.
    const struct {
        bool swapped;
        DWORD down, up;
        bool allowed;
    } cases[] = {
        {false, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true},
        {false, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false},
        {true, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, true},
        {true, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false},
    };
    // Each round first puts the frame back to a width of 500. SWP_NOSENDCHANGING keeps
    // WM_WINDOWPOSCHANGING from being sent, so the refusing toolbar cannot block this reset.
    for (const auto& c : cases) {
        ::SetWindowPos(frame, nullptr, 100, 100, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        ::SwapMouseButton(c.swapped);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = c.down;
        ::SendInput(1, &input, sizeof input);
        // Injected input arrives through the system's queue, so it gets time to take effect. The
        // sizing cursor is set only afterwards, right before the resize that depends on it.
        test::PumpFor(50ms);
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
        ::SetWindowPos(frame, nullptr, 100, 100, 450, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        // Measured while the button is still down; the comparison waits until the button is
        // released and the swap undone.
        const RECT after = WindowRect(frame);
        input.mi.dwFlags = c.up;
        ::SendInput(1, &input, sizeof input);
        test::PumpFor(50ms);
        ::SwapMouseButton(FALSE);
        // A resize that went through puts the right edge at 100 + 450 = 550; a refused one leaves
        // it at 600.
        EXPECT_EQ(after.right == 550, c.allowed) << "swapped " << c.swapped << " flags " << c.down;
    }
}

TEST_F(FrameSubclass, ActivatingAnOrdinaryFrameMakesItTheQueryOwner)
{
    const HWND frame = Frame(false);
    ::SendMessageA(frame, WM_ACTIVATE, WA_ACTIVE, 0);
    // The shared state holds the handle as a 32-bit number, hence the conversion before comparing.
    EXPECT_EQ(GetSharedState().hQueryOwner, HandleToUlong(frame));
}

TEST_F(FrameSubclass, AnActivatedHiddenFrameHandsTheActivationOn)
{
    const HWND owner = Frame(false, nullptr, {200, 200, 500, 400});
    const HWND opener = Frame(false, nullptr, {250, 250, 550, 450});
    ::ShowWindow(owner, SW_SHOW);
    ::ShowWindow(opener, SW_SHOW);

    const struct {
        const char* label;
        HWND queryOwner;
        HWND expected;
    } cases[] = {
        {"to the last activated browser frame", owner, owner},
        {"to the window that opened it", nullptr, opener},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The window not expected to win is brought to the front first, so the check cannot pass
        // merely because the right one was already there.
        const HWND other = c.expected == owner ? opener : owner;
        ::SetForegroundWindow(other);
        test::PumpFor(100ms);
        const HWND held = Frame(true, opener);
        // Set only after the pumping above, because activating an ordinary frame makes that frame
        // the query owner and would overwrite the value. A null handle becomes 0, meaning no
        // owner.
        GetSharedState().hQueryOwner = HandleToUlong(c.queryOwner);
        ::SendMessageA(held, WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_TRUE(test::PumpUntil([&] { return ::GetForegroundWindow() == c.expected; }, 2s));
        // The browser frame that took the activation is the query owner now.
        EXPECT_EQ(GetSharedState().hQueryOwner, HandleToUlong(c.expected));
    }
}

} // namespace
