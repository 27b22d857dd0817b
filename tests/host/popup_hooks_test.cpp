// The one-shot creation hooks: the next browser frame born after a decision is marked,
// takes the hand-off out of the registry and gets its subclass; windows of other classes
// leave the hook pending.
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "foundation/settings.h"
#include "host/popup_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// Creates windows of browser-like classes in the test process and reads what the creation hooks
// leave on them. The order is fixed: store a hand-off if there is one, install the hook, then
// create the frame. The hook has done its work when CreateWindowExA returns, so the tests look at
// once at the frame's property, at its answer to PopupStateMsg() and at DefData. The pending hooks
// belong to the process and DefData to the user's registry, which is why the fixture deletes the
// settings key before and after each test. The last test needs no window and only checks a choice
// between three handles.
void RegisterTestClass(const char* name)
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A class stays registered for the life of the process while SetUp runs for every test; a
    // second registration of the same name would fail the assertion below.
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), name, &existing))
        return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // DefWindowProcA answers 0 to a message it does not know, so that is what State reads from a
    // frame without a subclass.
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    ASSERT_NE(::RegisterClassExA(&windowClass), 0);
}

class PopupHooksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A DefData value left by an earlier run would otherwise meet the first hook installed
        // here.
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        RegisterTestClass("IEFrame");
        RegisterTestClass("CabinetWClass");
        RegisterTestClass("OtherFrame");
    }

    void TearDown() override
    {
        for (const HWND window : m_windows)
            ::DestroyWindow(window);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
    }

    // Every window is remembered for TearDown, so tests can create frames freely and end early.
    // Without WS_VISIBLE none of them shows on the screen.
    HWND Create(const char* className)
    {
        const HWND window = ::CreateWindowExA(0, className, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                              nullptr, ::GetModuleHandleA(nullptr), nullptr);
        m_windows.push_back(window);
        return window;
    }

    static LRESULT State(HWND frame) { return ::SendMessageA(frame, PopupStateMsg(), 0, 0); }
    // GetPropA gives null when the property is missing, so 0 means a frame that no hook has
    // marked.
    static UINT_PTR Mark(HWND frame)
    {
        return reinterpret_cast<UINT_PTR>(::GetPropA(frame, names::kPopupFrameProperty));
    }

    // The tests vary only ask: false has the frame hidden, true keeps it visible.
    static PopupHandoff Handoff(bool ask)
    {
        PopupHandoff record;
        record.category = 5;
        record.ask = ask;
        record.originAddress = "http://ads.example/";
        record.destinationAddress = "http://pop.example/";
        return record;
    }

private:
    std::vector<HWND> m_windows;
};

TEST_F(PopupHooksTest, ASuppressedPopupsFrameIsMarkedHiddenAndTakesTheHandoff)
{
    ASSERT_TRUE(StorePendingHandoff(Handoff(false)));
    CPopupHooks::InstallHeldPopupHook();
    ASSERT_TRUE(CPopupHooks::IsHeldPopupHookPending());

    const HWND other = Create("OtherFrame");
    EXPECT_EQ(Mark(other), 0u);
    // The window of another class came first on purpose: it must neither be marked nor use up the
    // one shot meant for the frame created next.
    EXPECT_TRUE(CPopupHooks::IsHeldPopupHookPending());

    const HWND frame = Create("IEFrame");
    EXPECT_FALSE(CPopupHooks::IsHeldPopupHookPending());
    EXPECT_EQ(Mark(frame), static_cast<UINT_PTR>(names::kPopupFrameHeld));
    EXPECT_EQ(State(frame), kFrameHiddenPopup);
    const LONG_PTR exStyle = ::GetWindowLongPtrA(frame, GWL_EXSTYLE);
    // Comparing with both bits together fails if only one of the two styles was set.
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT), WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT);
    EXPECT_EQ(ReadSetting(setting::DefData), 0u) << "the frame took the hand-off";

    // One-shot: the next frame is nobody's popup.
    const HWND next = Create("IEFrame");
    EXPECT_EQ(Mark(next), 0u);
    EXPECT_EQ(State(next), kFrameNotSubclassed);
}

TEST_F(PopupHooksTest, AnAskedPopupsFrameStaysVisible)
{
    ASSERT_TRUE(StorePendingHandoff(Handoff(true)));
    CPopupHooks::InstallHeldPopupHook();

    // The held-popup hook accepts this class as well as IEFrame, unlike the size hook tested
    // further down.
    const HWND frame = Create("CabinetWClass");
    EXPECT_EQ(Mark(frame), static_cast<UINT_PTR>(names::kPopupFrameHeld));
    EXPECT_EQ(State(frame), kFrameSubclassed);
    EXPECT_EQ(::GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(ReadSetting(setting::DefData), 0u);
}

TEST_F(PopupHooksTest, WithoutAHandoffTheFrameIsOnlyMarked)
{
    // SetUp has emptied DefData, so the hook finds no record. The mark depends on the hook alone,
    // the subclass on a hand-off as well.
    CPopupHooks::InstallHeldPopupHook();
    const HWND frame = Create("IEFrame");
    EXPECT_EQ(Mark(frame), static_cast<UINT_PTR>(names::kPopupFrameHeld));
    EXPECT_EQ(State(frame), kFrameNotSubclassed);
}

TEST_F(PopupHooksTest, AValueThisProcessDidNotWriteIsNeverTakenForAHandoff)
{
    // What another program, or another browser process, may leave in DefData: here the
    // handle of a live block holding a well-formed record.
    const std::vector<BYTE> bytes = EncodePopupHandoff(Handoff(false));
    // The record is valid in form, so a hook that only checked the bytes would accept it. What
    // must decide is whether this process stored the value.
    const HGLOBAL foreign = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(foreign, nullptr);
    std::memcpy(::GlobalLock(foreign), bytes.data(), bytes.size());
    ::GlobalUnlock(foreign);
    // DefData holds 32 bits. Windows keeps only the low 32 bits of a handle significant, so
    // nothing is lost here.
    const DWORD value = HandleToUlong(foreign);
    // The second round starts with the foreign value still in DefData, and StorePendingHandoff is
    // expected to succeed all the same. The value is then written again over this process's own
    // marker.
    for (const bool storedFirst : {false, true}) {
        SCOPED_TRACE(storedFirst ? "over this process's own hand-off" : "alone");
        if (storedFirst) {
            ASSERT_TRUE(StorePendingHandoff(Handoff(false)));
        }
        ASSERT_TRUE(WriteSetting(setting::DefData, value));
        CPopupHooks::InstallHeldPopupHook();
        const HWND frame = Create("IEFrame");
        EXPECT_EQ(Mark(frame), static_cast<UINT_PTR>(names::kPopupFrameHeld));
        EXPECT_EQ(State(frame), kFrameNotSubclassed) << "no popup of ours: the frame is left as it is";
        EXPECT_EQ(ReadSetting(setting::DefData), value) << "somebody else's value is left alone";
        // GlobalSize gives 0 for a block that has been freed, so the unchanged size shows that the
        // hook did not release it.
        EXPECT_EQ(::GlobalSize(foreign), bytes.size()) << "and its memory too";
    }
    // Deleted before the block is freed, so that the registry never names a handle that is gone.
    DeleteSetting(setting::DefData);
    ::GlobalFree(foreign);
}

TEST_F(PopupHooksTest, AHandoffWhoseFrameNeverCameExpires)
{
    ASSERT_TRUE(StorePendingHandoff(Handoff(false)));
    // The slot as a browser that crashed seconds ago would leave it.
    const DWORD now = ::GetTickCount() / 1000;
    // Replaces the marker just stored with one that is two seconds past its lifetime. With whole
    // seconds on the clock, an age of exactly the lifetime would sit on the border.
    ASSERT_TRUE(WriteSetting(setting::DefData, MakeHandoffMarker(now - kHandoffLifetimeSeconds - 2, 7)));
    EXPECT_TRUE(StorePendingHandoff(Handoff(true))) << "an expired marker frees the slot";
    CPopupHooks::InstallHeldPopupHook();
    const HWND frame = Create("IEFrame");
    // The two records differ in ask, so the state tells which one was taken: the expired one would
    // have given kFrameHiddenPopup.
    EXPECT_EQ(State(frame), kFrameSubclassed) << "the new, asked popup";
    EXPECT_EQ(ReadSetting(setting::DefData), 0u);
}

TEST_F(PopupHooksTest, ALetThroughPopupsFrameIsAnOrdinaryOne)
{
    // This hook needs no hand-off: the frame gets its subclass without one, and a mark value of
    // its own.
    CPopupHooks::InstallLetThroughHook();
    ASSERT_TRUE(CPopupHooks::IsLetThroughHookPending());
    const HWND frame = Create("IEFrame");
    EXPECT_FALSE(CPopupHooks::IsLetThroughHookPending());
    EXPECT_EQ(Mark(frame), static_cast<UINT_PTR>(names::kPopupFrameLetThrough));
    EXPECT_EQ(State(frame), kFrameSubclassed);
    EXPECT_EQ(Mark(Create("IEFrame")), 0u);
}

TEST_F(PopupHooksTest, TheSizeOfAWindowOpenedAgainGoesToTheNextBrowserFrame)
{
    CPopupHooks::InstallExtentHook(SIZE{300, 200});
    ASSERT_TRUE(CPopupHooks::IsExtentPending());

    // Only browser frames proper take it, not cabinet windows.
    const HWND cabinet = Create("CabinetWClass");
    // The cabinet window was created while the size was pending, yet it holds none. The IEFrame
    // below still receives it, so the size was not used up.
    EXPECT_FALSE(CPopupHooks::TakeFrameExtent(cabinet));

    const HWND frame = Create("IEFrame");
    EXPECT_FALSE(CPopupHooks::IsExtentPending());
    // Taking the size also removes the property from the frame, so a second call finds nothing.
    const std::optional<SIZE> size = CPopupHooks::TakeFrameExtent(frame);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->cx, 300);
    EXPECT_EQ(size->cy, 200);
    EXPECT_FALSE(CPopupHooks::TakeFrameExtent(frame)) << "taken once";
    EXPECT_EQ(::GetPropA(frame, names::kWindowSizeProperty), nullptr);
}

TEST_F(PopupHooksTest, ASizePropertyOthersSetIsNeitherReadNorFreed)
{
    const HWND frame = Create("IEFrame");
    // Eight bytes is exactly the size of a SIZE, so the length of the block cannot give it away as
    // foreign.
    const HGLOBAL foreign = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_TRUE(::SetPropA(frame, names::kWindowSizeProperty, foreign));
    EXPECT_FALSE(CPopupHooks::TakeFrameExtent(frame));
    EXPECT_EQ(::GlobalSize(foreign), 8u);
    ::GlobalFree(foreign);
    // A serial that was handed out, but to another frame.
    CPopupHooks::InstallExtentHook(SIZE{10, 20});
    const HWND given = Create("IEFrame");
    // Copies a genuine property value to a frame it was not given to. The refusal must come first
    // and must leave the entry intact, since the rightful frame still takes its size afterwards.
    ASSERT_TRUE(::SetPropA(frame, names::kWindowSizeProperty, ::GetPropA(given, names::kWindowSizeProperty)));
    EXPECT_FALSE(CPopupHooks::TakeFrameExtent(frame));
    EXPECT_TRUE(CPopupHooks::TakeFrameExtent(given));
}

TEST_F(PopupHooksTest, NothingIsLeftPendingWhenTheModuleGoes)
{
    CPopupHooks::InstallHeldPopupHook();
    CPopupHooks::InstallLetThroughHook();
    CPopupHooks::InstallExtentHook(SIZE{1, 2});
    // Three different hooks are pending at this point, and one call has to clear them all.
    CPopupHooks::RemoveAll();
    EXPECT_FALSE(CPopupHooks::IsHeldPopupHookPending());
    EXPECT_FALSE(CPopupHooks::IsLetThroughHookPending());
    EXPECT_FALSE(CPopupHooks::IsExtentPending());
    // An IEFrame is the class that each of the three hooks would act on, so a hook left behind
    // would show as a mark or a size property.
    const HWND frame = Create("IEFrame");
    EXPECT_EQ(Mark(frame), 0u);
    EXPECT_EQ(::GetPropA(frame, names::kWindowSizeProperty), nullptr);
}

} // namespace

TEST(QueryOwnerCandidate, FallsBackToTheForegroundWindowOnlyOffWindowsNT4)
{
    // Made-up values: the function only compares and returns them, so no windows need to exist.
    const HWND focus = reinterpret_cast<HWND>(0x10);
    const HWND active = reinterpret_cast<HWND>(0x20);
    const HWND foreground = reinterpret_cast<HWND>(0x30);
    // The foreground handle is the same in every row. With no focus and no active window the
    // result is 0x30, or null on NT 4; with only the active window set it is 0x20 on both.
    const struct {
        const char* label;
        HWND focus, active;
        bool nt4;
        HWND expected;
    } cases[] = {
        {"focus first", focus, active, false, focus},
        {"then the active window", nullptr, active, false, active},
        {"then the foreground window", nullptr, nullptr, false, foreground},
        {"focus on NT 4", focus, active, true, focus},
        {"active window on NT 4", nullptr, active, true, active},
        {"no foreground fallback on NT 4", nullptr, nullptr, true, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueryOwnerCandidate(c.focus, c.active, foreground, c.nt4), c.expected) << c.label;
}
