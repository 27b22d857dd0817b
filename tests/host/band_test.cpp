// The band object against a stand-in browser object: attach and detach, the band
// information, focus and visibility, and the decisions that need no page.
#include "fake_browser.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"

#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "host/band.h"
#include "host/popup_hooks.h"
#include "host/sp_top_subclass2.h"
#include "popup/decision/popup_category.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Internet Explorer gives its top-level windows this class name. No browser runs in these tests,
// so the class is registered here under the same name.
constexpr char kFrameClass[] = "IEFrame";

// SetUp calls this for each test, but a window class stays registered until the process ends. A
// second registration of the name would fail, so a class that is already there is left alone.
void RegisterFrameClass()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), kFrameClass, &existing))
        return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kFrameClass;
    ASSERT_NE(::RegisterClassExA(&windowClass), 0);
}

// Asks the window itself rather than the band. A frame without the subclass passes the message on
// to DefWindowProcA, which returns 0 for a message it does not handle.
LRESULT FrameState(HWND frame)
{
    return ::SendMessageA(frame, PopupStateMsg(), 0, 0);
}

class BandTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Settings left by an earlier run that broke off would change what the band decides, and a
        // stored RunOnce would hide the first run.
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        RegisterFrameClass();
        frame = ::CreateWindowExA(0, kFrameClass, "browser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400,
                                  nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        // The band's toolbar becomes a child of this window. Both it and the frame are visible
        // because IsWindowVisible also looks at the parents, which ShowAndFocus depends on.
        rebar = ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 30, frame, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(frame && rebar);
        browser = winlib::MakeComObject<CFakeBrowser>(frame);
        site = winlib::MakeComObject<CFakeSite>(rebar, browser.get());
        band = winlib::MakeComObject<CAdwardenBand>();
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed, when there may be no band yet. Detaching
        // comes first, while the browser, the site and the windows still exist. The references
        // follow, since COM objects have to be released before CoUninitialize.
        if (band)
            band->SetSite(nullptr);
        band.reset();
        site.reset();
        browser.reset();
        ::DestroyWindow(frame);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        ::CoUninitialize();
    }

    HWND Toolbar()
    {
        // Stays null when the band has no toolbar. GetWindow answers S_OK in that case too, which
        // the tests of failed attaches rely on.
        HWND toolbar = nullptr;
        EXPECT_EQ(band->GetWindow(&toolbar), S_OK);
        return toolbar;
    }

    HWND frame = nullptr;
    HWND rebar = nullptr;
    winlib::ComPtr<CFakeBrowser> browser;
    winlib::ComPtr<CFakeSite> site;
    winlib::ComPtr<CAdwardenBand> band;
};

// One whole life of an attachment. Whatever the first half finds connected or created is looked
// for again after SetSite(nullptr), except the frame's subclass, which stays.
TEST_F(BandTest, AttachConnectsBothEventInterfacesAndDetachTearsEverythingDown)
{
    // The site implements two interfaces, each with an IUnknown base of its own, so a plain
    // conversion to IUnknown would be ambiguous. The cast picks one of the two paths.
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);

    // Kept in a variable because the band no longer gives out this handle once it is detached, and
    // the test then has to ask whether the old window is gone.
    const HWND toolbar = Toolbar();
    ASSERT_TRUE(::IsWindow(toolbar));
    EXPECT_EQ(::GetParent(toolbar), rebar);
    char className[128] = {};
    ::GetClassNameA(toolbar, className, sizeof className);
    EXPECT_STREQ(className, names::kToolbarClass);
    EXPECT_TRUE(browser->HasSinks());
    EXPECT_EQ(FrameState(frame), kFrameSubclassed);
    winlib::ComPtr<IOleWindow> siteWindow;
    EXPECT_EQ(band->GetSite(IID_IOleWindow, siteWindow.put_void()), S_OK);
    EXPECT_TRUE(siteWindow);

    // Popup marks and a size nobody used go with the band.
    ::SetPropA(frame, names::kPopupFrameProperty, reinterpret_cast<HANDLE>(2));
    ::SetPropA(frame, names::kWindowSizeProperty, ::GlobalAlloc(GMEM_MOVEABLE, 8));
    ASSERT_EQ(band->SetSite(nullptr), S_OK);

    EXPECT_FALSE(browser->HasSinks());
    EXPECT_FALSE(::IsWindow(toolbar));
    EXPECT_EQ(::GetPropA(frame, names::kPopupFrameProperty), nullptr);
    EXPECT_EQ(::GetPropA(frame, names::kWindowSizeProperty), nullptr);
    // Starts as a pointer that is not null, so that the null found afterwards must come from
    // GetSite: a COM method that fails has to clear its out pointer.
    void* unknown = reinterpret_cast<void*>(1);
    EXPECT_EQ(band->GetSite(IID_IUnknown, &unknown), E_FAIL);
    EXPECT_EQ(unknown, nullptr);
    // The frame keeps its subclass: it goes with the frame, not with the band.
    EXPECT_EQ(FrameState(frame), kFrameSubclassed);
}

// What makes the other tests fail when the band calls something of the browser that none
// of them expects.
TEST_F(BandTest, TheBrowserStandInFailsTheTestOnACallNobodyExpected)
{
    VARIANT_BOOL busy = VARIANT_FALSE;
    EXPECT_NONFATAL_FAILURE(browser->get_Busy(&busy), "call nobody expected: IWebBrowser2::get_Busy");
}

// The same band object meets both bad sites in turn. The two error codes tell the causes apart:
// E_FAIL for a site without a window, E_NOINTERFACE for one that has no browser to give.
TEST_F(BandTest, AttachFailsWithoutSiteWindowOrBrowserAndConnectsNothing)
{
    const auto noWindow = winlib::MakeComObject<CFakeSite>(nullptr, browser.get());
    EXPECT_EQ(band->SetSite(static_cast<IOleWindow*>(noWindow.get())), E_FAIL);
    EXPECT_FALSE(browser->HasSinks());

    const auto noBrowser = winlib::MakeComObject<CFakeSite>(rebar, nullptr);
    EXPECT_EQ(band->SetSite(static_cast<IOleWindow*>(noBrowser.get())), E_NOINTERFACE);
    EXPECT_FALSE(browser->HasSinks());
    EXPECT_EQ(Toolbar(), nullptr);
}

TEST_F(BandTest, AnAttachThatFailsAfterConnectingTheEventsTakesEverythingDownAgain)
{
    // A rebar gone by the time the band makes its toolbar: the events are connected by then.
    const HWND goneRebar = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr,
                                             ::GetModuleHandleA(nullptr), nullptr);
    // The handle keeps its value after the window is destroyed. Unlike the null window of the test
    // before, it can pass for a window until the toolbar is to be created as its child.
    ASSERT_TRUE(::DestroyWindow(goneRebar));
    const auto goneSite = winlib::MakeComObject<CFakeSite>(goneRebar, browser.get());
    EXPECT_EQ(band->SetSite(static_cast<IOleWindow*>(goneSite.get())), E_FAIL);

    EXPECT_FALSE(browser->HasSinks()) << "no event may reach a band the browser gave up on";
    EXPECT_EQ(Toolbar(), nullptr);
    void* unknown = reinterpret_cast<void*>(1);
    EXPECT_EQ(band->GetSite(IID_IUnknown, &unknown), E_FAIL) << "the site was let go";

    // The same band attaches to a good site afterwards.
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    EXPECT_TRUE(browser->HasSinks());
}

TEST_F(BandTest, AHeldPopupFrameKeepsItsSubclass)
{
    // The order matters: the popup's frame is held before the band attaches. Attaching subclasses
    // an ordinary frame as kFrameSubclassed, and here it must not overwrite the state of the held
    // one.
    ASSERT_TRUE(CSPTopSubclass2::SubclassFrame(frame, true, nullptr));
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    EXPECT_EQ(FrameState(frame), kFrameHiddenPopup);
}

TEST_F(BandTest, BandInfoAndTheFirstRunCodeOnceForEveryBandOfTheUser)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    // The refused call must not use up the first run. It passes band id 0, so a message posted
    // from here would fail the check for id 3 below.
    EXPECT_EQ(band->GetBandInfo(0, 0, nullptr), E_INVALIDARG);

    DESKBANDINFO info{};
    info.dwMask = DBIM_MINSIZE | DBIM_MAXSIZE | DBIM_INTEGRAL | DBIM_ACTUAL | DBIM_TITLE | DBIM_MODEFLAGS | DBIM_BKCOLOR;
    // The title and the mode flags start with values other than zero, so that the zeros checked
    // below are known to be written by the band. A cleared DBIM_BKCOLOR bit tells the host to use
    // its default background.
    info.wszTitle[0] = L'x';
    info.dwModeFlags = 7;
    ASSERT_EQ(band->GetBandInfo(3, DBIF_VIEWMODE_NORMAL, &info), S_OK);
    // The toolbar of a new user: the menu button with the name (85), no levels on the
    // slider, the page-status button alone (25), the chevron (15); the band adds 14.
    EXPECT_EQ(info.ptMinSize.x, 139);
    EXPECT_EQ(info.ptMinSize.y, 25);
    EXPECT_EQ(info.ptMaxSize.x, ::GetSystemMetrics(SM_CYSCREEN) - 50);
    EXPECT_EQ(info.ptMaxSize.y, 25);
    EXPECT_EQ(info.ptIntegral.x, 1);
    EXPECT_EQ(info.ptIntegral.y, 1);
    EXPECT_EQ(info.ptActual.x, 139);
    EXPECT_EQ(info.ptActual.y, 25);
    EXPECT_EQ(info.wszTitle[0], L'\0');
    EXPECT_EQ(info.dwModeFlags, 0u);
    EXPECT_EQ(info.dwMask & DBIM_BKCOLOR, 0u);

    // Takes the first-run messages posted to one toolbar out of the queue and counts them. They
    // are still there because the test runs no message loop, and the filter on window and message
    // leaves everything else queued. Since PM_REMOVE takes them out, a later call counts only new
    // ones.
    const auto firstRunPosts = [&](HWND toolbar) {
        int count = 0;
        MSG msg;
        while (::PeekMessageA(&msg, toolbar, NotifyMsg(), NotifyMsg(), PM_REMOVE)) {
            EXPECT_EQ(msg.lParam, kNotifyFirstRun);
            // The band id that was passed to GetBandInfo.
            EXPECT_EQ(msg.wParam, 3u);
            ++count;
        }
        return count;
    };
    EXPECT_EQ(firstRunPosts(Toolbar()), 1);
    // The mark is stored in the user's settings, not in the band object, so it outlasts this band.
    EXPECT_EQ(ReadSetting(setting::RunOnce), 1u);

    // Another band of the same user: no first run any more.
    const auto second = winlib::MakeComObject<CAdwardenBand>();
    ASSERT_EQ(second->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    info.dwMask = DBIM_ACTUAL;
    ASSERT_EQ(second->GetBandInfo(3, DBIF_VIEWMODE_NORMAL, &info), S_OK);
    HWND secondToolbar = nullptr;
    second->GetWindow(&secondToolbar);
    EXPECT_EQ(firstRunPosts(secondToolbar), 0);
    // TearDown detaches only the fixture's band, so this one has to be detached here.
    second->SetSite(nullptr);
}

TEST_F(BandTest, ShowAndFocus)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    const HWND toolbar = Toolbar();
    EXPECT_EQ(band->ShowDW(TRUE), S_OK);
    EXPECT_TRUE(::IsWindowVisible(toolbar));
    ::SetFocus(toolbar);
    // S_OK and S_FALSE are both success codes, so a SUCCEEDED check could not tell focus from no
    // focus. The tests compare the exact value.
    EXPECT_EQ(band->HasFocusIO(), S_OK);
    ::SetFocus(rebar);
    EXPECT_EQ(band->HasFocusIO(), S_FALSE);
    EXPECT_EQ(band->CloseDW(0), S_OK);
    EXPECT_FALSE(::IsWindowVisible(toolbar));
    // S_FALSE tells the host that the band did not use the key, so the host may handle it.
    EXPECT_EQ(band->TranslateAcceleratorIO(nullptr), S_FALSE);
    EXPECT_EQ(band->ResizeBorderDW(nullptr, nullptr, FALSE), E_NOTIMPL);
    EXPECT_EQ(band->ContextSensitiveHelp(TRUE), E_NOTIMPL);
}

// With popups blocked and cancelled outright, a page's own request is refused, while the
// window the add-on itself opens is not judged at all.
TEST_F(BandTest, TheAddonsOwnNewWindowIsNotJudged)
{
    // Written before the band attaches. The first request below is refused under these two values,
    // which shows that the window let through afterwards owes it to the band's own call and not to
    // the settings.
    WriteSetting(setting::Query, 3);
    WriteSetting(setting::AllowPopupNavigation, 2);
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);

    EXPECT_TRUE(browser->RequestNewWindow("http://pop.example/ad"));

    band->OpenInNewWindow("http://pop.example/shown-again", nullptr, false);
    ASSERT_EQ(browser->ownNewWindowProcessed.size(), 1u);
    EXPECT_FALSE(browser->ownNewWindowProcessed[0]);
    EXPECT_EQ(browser->calls.back(), "Navigate http://pop.example/shown-again " + std::to_string(navOpenInNewWindow));

    // Only around its own call: the next page request is judged again.
    EXPECT_TRUE(browser->RequestNewWindow("http://pop.example/ad2"));

    // The same window: no new-window request at all.
    band->OpenInNewWindow("http://pop.example/here", nullptr, true);
    // With the last argument true the address is opened without the flag, hence the 0. No
    // NewWindow is fired, and the list of answers keeps its single entry.
    EXPECT_EQ(browser->calls.back(), "Navigate http://pop.example/here 0");
    EXPECT_EQ(browser->ownNewWindowProcessed.size(), 1u);
}

// The second argument of RequestNewWindow sets Processed before the band sees the event. The
// result is therefore true even for Query 0, and the real checks are the three after it: a hook or
// hand-off left pending would wait for a frame that this request never creates.
TEST_F(BandTest, NoFrameIsAwaitedForARequestAnotherSinkAlreadyProcessed)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    const struct {
        DWORD query;
        const char* label;
    } cases[] = {{3, "suppressed"}, {1, "asked"}, {0, "let through"}};
    for (const auto& c : cases) {
        // Written while the band is attached, so each round depends on the band reading the
        // setting at the time of the request.
        WriteSetting(setting::Query, c.query);
        EXPECT_TRUE(browser->RequestNewWindow("http://pop.example/ad", true)) << c.label;
        EXPECT_EQ(ReadSetting(setting::DefData), 0u) << c.label << ": no hand-off waits for a frame";
        EXPECT_FALSE(CPopupHooks::IsHeldPopupHookPending()) << c.label;
        EXPECT_FALSE(CPopupHooks::IsLetThroughHookPending()) << c.label;
    }
}

// A look-alike letter (here a full-width "g") has no place in the code page: the address
// counts as unparsable rather than turning into the allow-listed site it resembles.
TEST_F(BandTest, ALookAlikeAddressIsNoListedSite)
{
    // The file has to be in place before CreateSiteLists. It lists good.example and nothing else.
    test::WriteBytes(test::DataFile("Allow.npp"), "{Other}\r\ngood.example\r\n");
    CreateSiteLists();
    WriteSetting(setting::Query, 3);
    WriteSetting(setting::AllowPopupNavigation, 2);
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    // The rows come in pairs that differ only in the first letter of the listed site, once as the
    // origin and once as the destination. The real address lets the popup through on either side.
    // With the full-width letter it is suppressed, which would fail if the conversion replaced
    // that letter with a plain "g". The escape \xff47 ends before "ood" because "o" is no
    // hexadecimal digit.
    const struct {
        const wchar_t* origin;
        const wchar_t* destination;
        bool suppressed;
    } cases[] = {
        {L"http://good.example/", L"http://pop.example/ad", false},
        {L"http://\xff47ood.example/", L"http://pop.example/ad", true},
        {L"http://stranger.example/", L"http://good.example/welcome", false},
        {L"http://stranger.example/", L"http://\xff47ood.example/welcome", true},
    };
    for (const auto& c : cases) {
        // The page that asks for the popup is the one the browser shows, so the origin is set here
        // and not passed with the request.
        browser->location = c.origin;
        // The wide overload is needed, as a narrow string could not carry the full-width letter to
        // the band.
        EXPECT_EQ(browser->RequestNewWindow(std::wstring(c.destination)), c.suppressed)
            << static_cast<int>(&c - cases);
    }
    // The lists belong to the process, not to this band, and would otherwise still hold
    // good.example for the tests that follow.
    DestroySiteLists();
    ::DeleteFileA(test::DataFile("Allow.npp").c_str());
}

// The texts the windows of the page-address test were sent as copies.
std::vector<std::string> g_copiedTexts;

// Keeps a text only if its code says it is a page address, and answers TRUE to other copies
// without noting them. The text is stored as a string of its own, because the data of WM_COPYDATA
// is valid only while the message is handled.
LRESULT CALLBACK RecordCopiedTexts(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    const std::optional<CopiedText> text = CopiedTextOf(lParam);
    if (text && text->code == static_cast<ULONG_PTR>(kNotifyGetPageAddress))
        g_copiedTexts.push_back(text->text);
    return TRUE;
}

// A window of the class that records what it is sent as copies.
HWND CreateCopyRecorder(const char* className)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A class of this name that the module has already registered is used as it is. That class may
    // have a window procedure of its own, so the recording procedure is set on the window after
    // its creation and not on the class.
    if (!::GetClassInfoExA(::GetModuleHandleA(nullptr), className, &windowClass)) {
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        ::RegisterClassExA(&windowClass);
    }
    const HWND window = ::CreateWindowExA(0, className, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCopiedTexts));
    return window;
}

// Asked for the address it shows, the band sends a copy of it to a query window, which
// gets nothing else: no memory of this process is handed out, and other windows learn
// nothing.
TEST_F(BandTest, ThePageAddressGoesAsACopyToAQueryWindowOnly)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    browser->location = L"http://page.example/shown";
    const HWND query = CreateCopyRecorder(names::kQueryWindowClass);
    const HWND other = CreateCopyRecorder("AdwTestOtherWindow");
    ASSERT_TRUE(query && other);
    // The list is global and could hold texts from an earlier run of the test in the same process.
    g_copiedTexts.clear();

    // The asking window travels in wParam, and the answer is 1 when the copy was sent. All the
    // windows belong to this thread, so the nested WM_COPYDATA has been handled by the time
    // SendMessageA returns.
    EXPECT_EQ(::SendMessageA(Toolbar(), NotifyMsg(), reinterpret_cast<WPARAM>(query), kNotifyGetPageAddress), 1);
    EXPECT_EQ(g_copiedTexts, std::vector<std::string>{"http://page.example/shown"});
    // This window records copies just as the first one does and differs only in its class name, so
    // the 0 is due to the class alone.
    EXPECT_EQ(::SendMessageA(Toolbar(), NotifyMsg(), reinterpret_cast<WPARAM>(other), kNotifyGetPageAddress), 0);
    EXPECT_EQ(::SendMessageA(Toolbar(), NotifyMsg(), 0, kNotifyGetPageAddress), 0);
    EXPECT_EQ(g_copiedTexts.size(), 1u) << "only a query window is told";

    ::DestroyWindow(other);
    ::DestroyWindow(query);
}

TEST_F(BandTest, DisabledBandJudgesNothing)
{
    WriteSetting(setting::Query, 3);
    WriteSetting(setting::AllowPopupNavigation, 2);
    // The two settings above refuse this very address in TheAddonsOwnNewWindowIsNotJudged, so only
    // this one can explain that the request passes.
    WriteSetting(setting::Disabled, true);
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    EXPECT_FALSE(browser->RequestNewWindow("http://pop.example/ad"));
}

TEST_F(BandTest, FullScreenRequestsAnsweredByTheSetting)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    const struct {
        DWORD askFS;
        bool on;
        bool refused;
    } cases[] = {{0, true, false}, {1, true, true}, {1, false, false}};
    for (const auto& c : cases) {
        browser->calls.clear();
        WriteSetting(setting::AskFS, c.askFS);
        browser->FireFullScreen(c.on);
        EXPECT_EQ(!browser->calls.empty() && browser->calls.back() == "FullScreen 0", c.refused)
            << "AskFS " << c.askFS << " on " << c.on;
    }
}

TEST_F(BandTest, AHeldPopupGoesToABlankPageFirstAndThenWhereItIsSent)
{
    ASSERT_TRUE(CSPTopSubclass2::SubclassFrame(frame, true, nullptr));
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);

    // True is the Cancel answer: the popup's own navigation is stopped and replaced by one to the
    // blank page.
    EXPECT_TRUE(browser->BeforeNavigate2("http://pop.example/ad"));
    EXPECT_EQ(browser->calls.back(), "Navigate2 about:blank 0");

    browser->calls.clear();
    // The detour is made once. The next address is neither cancelled nor replaced.
    EXPECT_FALSE(browser->BeforeNavigate2("http://pop.example/next"));
    EXPECT_TRUE(browser->calls.empty());
}

} // namespace

namespace {

TEST_F(BandTest, AnExitPopupIsReplayedOnceWhenItsPageHasCompleted)
{
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    // Stands for a frame inside the page. Passing it to DocumentComplete makes the event come from
    // an object other than the top-level browser.
    const auto frameOfPage = winlib::MakeComObject<CFakeBrowser>(frame);
    const std::string blank = "Navigate2 about:blank 0";
    // Counts over all the calls noted so far, and the list is never cleared in this test. A count
    // that is still 1 at the end therefore means there was no second replay.
    const auto wentToBlank = [&] {
        return std::count(browser->calls.begin(), browser->calls.end(), blank);
    };
    {
        // Answers the question ShowLastPopup asks with Yes. The block ends the answerer before the
        // page events start.
        test::MessageBoxAnswerer yes(IDYES);
        band->ShowLastPopup("http://opener.example/", kCategoryExit);
    }
    ASSERT_EQ(browser->calls.back(), "Navigate2 http://opener.example/ 0");
    // From here on the test plays the browser's part and fires the events of the navigation that
    // the band has just asked for.
    browser->BeforeNavigate2("http://opener.example/");

    browser->DocumentComplete("http://opener.example/frame.html", frameOfPage.get());
    EXPECT_EQ(wentToBlank(), 0) << "a frame of the page is not the page";
    browser->DocumentComplete("http://opener.example/");
    EXPECT_EQ(wentToBlank(), 1) << "leaving the completed page brings the exit popup back";

    // The user comes back to the page: it stays.
    browser->BeforeNavigate2("about:blank");
    browser->DocumentComplete("about:blank");
    // The same events as on the first visit. The replay was used up then, so completing the page
    // again must not send the browser away.
    browser->BeforeNavigate2("http://opener.example/");
    browser->DocumentComplete("http://opener.example/frame.html", frameOfPage.get());
    browser->DocumentComplete("http://opener.example/");
    EXPECT_EQ(wentToBlank(), 1);
}

} // namespace
