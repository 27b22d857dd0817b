/*
 * Builds small trees of windows and checks the functions that search down from a window, up from
 * it, and across to other trees. Each BrowserWindow owns one frame with its descendants, and the
 * tests compare the handles the searches return with the handles kept in its fields. Those handles
 * are good only while the BrowserWindow lives, so the scope of each object decides which toolbars
 * exist at a given check.
 */
#include "foundation/window_finding.h"

#include "foundation/names.h"
#include "support/recording_window.h"

#include <gtest/gtest.h>

namespace {

using test::CreateRecordingWindow;

// A browser frame as the browser builds it: frame > rebar > band site > toolbar.
struct BrowserWindow {
    HWND frame = nullptr;
    HWND rebar = nullptr;
    HWND bandSite = nullptr;
    HWND toolbar = nullptr;
    HWND view = nullptr;

    // The argument picks what sits in the toolbar's place: by default a real toolbar class, with
    // names::kCheckWindowClass a check window, and with null nothing, which leaves the toolbar
    // field null.
    explicit BrowserWindow(const char* toolbarClass = names::kToolbarClass)
    {
        frame = CreateRecordingWindow("AdwTestFrame", nullptr, WS_OVERLAPPEDWINDOW);
        view = CreateRecordingWindow("AdwTestView", frame, WS_CHILD);
        rebar = CreateRecordingWindow("AdwTestRebar", frame, WS_CHILD);
        bandSite = CreateRecordingWindow("AdwTestBandSite", rebar, WS_CHILD);
        if (toolbarClass)
            toolbar = CreateRecordingWindow(toolbarClass, bandSite, WS_CHILD);
    }
    // Destroying the frame also destroys its child windows, so no other field needs a call of its
    // own.
    ~BrowserWindow() { ::DestroyWindow(frame); }
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;
};

TEST(FindDescendantByClass, FindsADirectChildFirstThenSearchesSubtreesInOrder)
{
    const BrowserWindow browser;
    EXPECT_EQ(FindDescendantByClass(browser.frame, names::kToolbarClass), browser.toolbar);
    EXPECT_EQ(FindDescendantByClass(browser.frame, "ADWTESTBANDSITE"), browser.bandSite) << "classes ignore case";
    EXPECT_EQ(FindDescendantByClass(browser.frame, "AdwTestMissing"), nullptr);
    EXPECT_EQ(FindDescendantByClass(nullptr, names::kToolbarClass), nullptr);

    // A deeper match loses to a direct child of the root.
    const HWND deep = CreateRecordingWindow("AdwTestView", browser.bandSite, WS_CHILD);
    // The rebar has no direct child of this class, so the search goes down through the band site
    // to reach it.
    EXPECT_EQ(FindDescendantByClass(browser.rebar, "AdwTestView"), deep);
    // From the frame both windows match: view is a direct child, deep lies three levels down. The
    // direct child has to win.
    EXPECT_EQ(FindDescendantByClass(browser.frame, "AdwTestView"), browser.view);
}

TEST(IsWithinWindowOfClass, FindsTheClassOnTheWindowOrAnyParentInAnyLetterCase)
{
    const BrowserWindow browser;
    // A page view registered by a module that spells the class in its own letter case.
    const HWND view = CreateRecordingWindow("adwtestpageview", browser.frame, WS_CHILD);
    // A child of the page view, so the match has to come from its parent and not from the window
    // itself.
    const HWND inside = CreateRecordingWindow("AdwTestControl", view, WS_CHILD);
    EXPECT_TRUE(IsWithinWindowOfClass(view, "AdwTestPageView"));
    EXPECT_TRUE(IsWithinWindowOfClass(inside, "AdwTestPageView"));
    EXPECT_FALSE(IsWithinWindowOfClass(browser.toolbar, "AdwTestPageView"));
    EXPECT_FALSE(IsWithinWindowOfClass(nullptr, "AdwTestPageView"));
}

TEST(FindTopLevelFrame, ClimbsToTheFramePassingOverGoogleNavToolWindows)
{
    const BrowserWindow browser;
    // For a window without WS_CHILD the second argument names an owner, not a parent, so the climb
    // has to decide at each such window whether to stop there or go on to the owner.
    const HWND popup = CreateRecordingWindow("AdwTestPopup", browser.frame, WS_POPUP);
    const HWND insidePopup = CreateRecordingWindow("AdwTestView", popup, WS_CHILD);
    // A floating tool window is an owned overlapped window, not a popup.
    const HWND floating = CreateRecordingWindow("AdwTestgooglenav.dllBar", browser.frame, WS_CAPTION, WS_EX_TOOLWINDOW);
    const HWND insideFloating = CreateRecordingWindow("AdwTestView", floating, WS_CHILD);
    const HWND mixedCase = CreateRecordingWindow("Bar.GoogleNav.DLL", browser.frame, WS_CAPTION, WS_EX_TOOLWINDOW);
    const HWND otherOwned = CreateRecordingWindow("AdwTestPalette", browser.frame, WS_CAPTION, WS_EX_TOOLWINDOW);
    const HWND insideOther = CreateRecordingWindow("AdwTestView", otherOwned, WS_CHILD);
    // It has the class name that is passed over but no owner to go on to, so the climb is expected
    // to end on the window itself.
    const HWND unownedNav = CreateRecordingWindow("AdwTestgooglenav.dllBar", nullptr, WS_CAPTION);

    // Each row gives a start and the frame expected for it. From insideFloating the climb reaches
    // floating, whose class contains googlenav.dll, and goes on to its owner, browser.frame. From
    // insideOther it stops at otherOwned, which is owned in the same way but has another class.
    const struct {
        const char* label;
        HWND start;
        HWND expected;
    } cases[] = {
        {"toolbar", browser.toolbar, browser.frame},
        {"frame itself", browser.frame, browser.frame},
        {"inside a popup", insidePopup, popup},
        {"popup itself", popup, popup},
        {"inside a googlenav.dll tool window", insideFloating, browser.frame},
        {"googlenav.dll in any case", mixedCase, browser.frame},
        {"inside another owned window", insideOther, otherOwned},
        {"googlenav.dll without owner", unownedNav, unownedNav},
        {"no window", nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTopLevelFrame(c.start), c.expected) << c.label;

    // unownedNav belongs to no frame, so the destructor of browser would leave it behind. The
    // others are destroyed here along with it.
    for (HWND window : {popup, floating, mixedCase, otherOwned, unownedNav})
        ::DestroyWindow(window);
}

TEST(FindToolbar, FindsTheToolbarOfTheFrameElseItsCheckWindow)
{
    const BrowserWindow withToolbar;
    // The view is a sibling of the rebar, not a parent of the toolbar, so the search must climb to
    // the frame before it goes down.
    EXPECT_EQ(FindToolbar(withToolbar.view), withToolbar.toolbar);

    // The first tree is still alive here, so the answer has to come from the view's own frame and
    // not from the toolbar of the other one.
    const BrowserWindow withCheckWindow(names::kCheckWindowClass);
    EXPECT_EQ(FindToolbar(withCheckWindow.view), withCheckWindow.toolbar);

    const BrowserWindow bare(nullptr);
    EXPECT_EQ(FindToolbar(bare.view), nullptr);
}

TEST(AnotherToolbarExists, LooksForAToolbarOtherThanTheGivenOne)
{
    const BrowserWindow first;
    const BrowserWindow checkOnly(names::kCheckWindowClass);
    EXPECT_FALSE(AnotherToolbarExists(first.toolbar)) << "a check window is no toolbar";
    {
        // The second toolbar lives only inside this block. Its destructor takes it away, and the
        // last check then expects the first toolbar to be alone again.
        const BrowserWindow second;
        EXPECT_TRUE(AnotherToolbarExists(first.toolbar));
        EXPECT_TRUE(AnotherToolbarExists(second.toolbar));
    }
    EXPECT_FALSE(AnotherToolbarExists(first.toolbar));
}

} // namespace
