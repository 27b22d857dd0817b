// The cookie manager and the exceptions dialog over the prefix's real cookies: the rows
// and their status, sorting by a header and remembering it, deleting, the exception list
// kept and honoured by the cleanup, one window for the user.
#include "cache_seed.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "privacy/cache_query.h"
#include "privacy/cleanup_items.h"
#include "privacy/cookie_exceptions.h"
#include "privacy/cookie_exceptions_dialog.h"
#include "privacy/cookie_manager.h"
#include "privacy/cookie_store.h"
#include "privacy/privacy_cleanup.h"
#include "resources/resource.h"
#include "support/clean_lists.h"
#include "support/message_box_answerer.h"
#include "support/modal_watcher.h"
#include "support/window_queries.h"
#include "winlib/com_ptr.h"
#include "winlib/dialog.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <objbase.h>
#include <urlmon.h>
#include <windowsx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Per-user zone map of the browser. TrustInZone adds a site below it, and TearDown removes the
// trusted.example key again.
constexpr char kZoneDomains[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains";

// A visible dialog of this process that has the control; several may be up at once.
HWND FindDialogWith(int controlId)
{
    // EnumWindows takes a plain callback, so the lambda cannot capture. The control id goes in and
    // the handle comes out through this struct behind the LPARAM.
    struct Search {
        int controlId;
        HWND found;
    } search{controlId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            // "#32770" is the system's standard dialog class. The process check keeps out other
            // programs' dialogs, the visibility check keeps out a dialog not yet shown, and the
            // control id tells apart several dialogs of this process.
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
                test::ClassName(window) == "#32770" && ::GetDlgItem(window, s.controlId)) {
                s.found = window;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Null as long as no such dialog is up, which lets the modal watchers use this function as
    // their finder.
    return search.found;
}

// Fixture with one manager window at a time in m_manager. The helpers reach it with SendMessage on
// the test's own thread, so the effect of a press or click is complete when the helper returns.
// Each test starts with emptied browsing traces and newly created site lists, because the cookies,
// settings and lists are real and would otherwise leak from one test into the next.
class CookieManagerTest : public test::CleanListsTest {
protected:
    // The manager uses a window class of its own, which has to exist before the first Open. The
    // derived exceptions suite inherits this step, so it runs once for that suite too.
    static void SetUpTestSuite()
    {
        winlib::Dialog::RegisterDialogClass(names::kCookieManagerClass, nullptr, ModuleInstance());
    }
    void SetUp() override
    {
        test::CleanListsTest::SetUp();
        // COM has to be up on this thread before the zone manager can be created. SUCCEEDED also
        // lets S_FALSE through, the answer when COM was already initialised here.
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        ASSERT_TRUE(SUCCEEDED(::CoInternetCreateSecurityManager(nullptr, m_zones.put(), 0)));
        // Traces go before the site lists are made. The tests count rows exactly, so one cookie
        // left over from an earlier run would break them.
        test::EmptyBrowsingTraces();
        CreateSiteLists();
    }
    void TearDown() override
    {
        // A test may have destroyed or closed the window itself while m_manager still holds the
        // old handle, hence the IsWindow check. The window goes first, while the lists and the
        // zone manager it was opened with still exist.
        if (m_manager && ::IsWindow(m_manager))
            ::DestroyWindow(m_manager);
        DestroySiteLists();
        test::EmptyBrowsingTraces();
        DeleteRegTree(HKEY_CURRENT_USER, (std::string(kZoneDomains) + "\\trusted.example").c_str());
        // The interface must be released before CoUninitialize; releasing it after COM is shut
        // down would call into an object whose library may be gone.
        m_zones = nullptr;
        ::CoUninitialize();
        test::CleanListsTest::TearDown();
    }

    // Opens the manager and makes it the target of the helpers below. A later call replaces
    // m_manager, so a test that reopens destroys the earlier window first. It uses EXPECT because
    // a function that returns a value cannot use ASSERT.
    HWND OpenManager()
    {
        m_manager = CCookieManager::Open(m_zones.get());
        EXPECT_TRUE(m_manager);
        return m_manager;
    }
    // Looked up on each call instead of stored, so it stays right after the manager is closed and
    // opened again.
    HWND List() const { return ::GetDlgItem(m_manager, IDC_COOKIE_LIST); }
    int Rows() const { return static_cast<int>(::SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }
    // Text of one cell, read through the list control itself, so the tests compare what the user
    // would see. The buffer starts zeroed, so a cell without text reads as "". Text beyond 511
    // characters is cut.
    std::string Cell(int row, int column) const
    {
        char text[512] = {};
        LVITEMA item{};
        // The message takes the row in its WPARAM but the column from the struct.
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(List(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Column 1 (the names) from the top down.
    std::vector<std::string> NamesShown() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < Rows(); ++row)
            names.push_back(Cell(row, 1));
        return names;
    }
    // Returns -1 when no row has the name. Don't hand that to Select: the list control takes -1 as
    // every row.
    int RowNamed(const std::string& name) const
    {
        for (int row = 0; row < Rows(); ++row)
            if (Cell(row, 1) == name)
                return row;
        return -1;
    }
    // Leaves exactly one row selected. The old selection must be cleared first, because setting
    // the state of one item does not by itself deselect the others in a multiple-selection list.
    void Select(int row) const
    {
        // The state is zero under a mask of LVIS_SELECTED, and item -1 stands for all items, so
        // this one message deselects everything.
        LVITEMA none{};
        none.stateMask = LVIS_SELECTED;
        ::SendMessageA(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        LVITEMA item{};
        // Focus moves with the selection, as it would after a real click on the row.
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // A header click as the list tells it to its dialog.
    void ClickHeader(int column) const
    {
        // In LVN_COLUMNCLICK the column travels in iSubItem and iItem is -1. The notification goes
        // straight to the dialog, so no mouse input or header position is involved.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = List();
        click.hdr.idFrom = IDC_COOKIE_LIST;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        ::SendMessageA(m_manager, WM_NOTIFY, IDC_COOKIE_LIST, reinterpret_cast<LPARAM>(&click));
    }
    // Sends the dialog the command a button click would send. This bypasses the button, so a
    // disabled one would not stop it; tests that care about the enabled state ask IsWindowEnabled.
    // The call returns after the handler has finished, including any message box it shows.
    void Press(int button) const
    {
        ::SendMessageA(m_manager, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(m_manager, button)));
    }
    // Gives HDF_SORTUP, HDF_SORTDOWN or 0 for a column without an arrow. Other format bits, such
    // as alignment, are masked off so that results can be compared directly.
    int SortMarker(int column) const
    {
        const HWND header = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }
    // Reads the list held in memory. To check what reached the disk, a test first destroys and
    // recreates the site lists.
    static std::vector<std::string> ExceptionEntries()
    {
        return ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Cookie);
    }
    static void TrustInZone(const char* site)
    {
        winlib::RegKey www;
        // RegCreateKeyEx makes the missing keys in between as well. A failed ASSERT here leaves
        // this helper but not the calling test, which then fails on its own checks.
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kZoneDomains) + "\\" + site + "\\www").c_str(), 0,
                                    nullptr, 0, KEY_SET_VALUE, nullptr, www.put(), nullptr));
        // The value's name is the scheme and its data is the zone number.
        const DWORD trusted = URLZONE_TRUSTED;
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(www.get(), "http", 0, REG_DWORD,
                                                  reinterpret_cast<const BYTE*>(&trusted), sizeof(trusted)));
    }

    // Passed to the manager as a raw pointer. TearDown destroys the window before it lets go of
    // this reference.
    winlib::ComPtr<IInternetSecurityManager> m_zones;
    HWND m_manager = nullptr;
};

// One cookie for each reason a status can have: on the exception list, in a trusted zone, and
// neither. The first two must read the same whatever happens at exit; the third follows the exit
// setting.
TEST_F(CookieManagerTest, RowsShowEachCookieWithWhatKeepsOrDeletesIt)
{
    int index = -1;
    // The answer 0 means the entry was accepted.
    ASSERT_EQ(0, ProcessSiteList(SiteListKind::Block)->AddAndSave("*.listed.example", kCategoryCookieException, index));
    TrustInZone("trusted.example");
    // Trust has two parts, the zone entry above and this preference to keep cookies of trusted
    // sites.
    WriteSetting(setting::CookieExceptions, kKeepTrustedSiteCookies);
    test::SeedCookie("http://www.listed.example/", "listed=1");
    test::SeedCookie("http://trusted.example/", "trusted=2");
    test::SeedCookie("http://www.plain.example/", "plain=3");

    struct Case {
        DWORD exitPrefs;
        const char* plainStatus;
    };
    // Two rounds over the same three cookies. With no exit bits the plain cookie shows "Manual
    // Delete", with the cookie bit "Exit Delete".
    for (const Case& c : {Case{0, "Manual Delete"}, Case{cleanup_bit::kCookies, "Exit Delete"}}) {
        // Written before the manager opens, so the new window builds its rows with it.
        WriteSetting(setting::ExitCacheLogPrefs, c.exitPrefs);
        OpenManager();
        ASSERT_EQ(3, Rows());
        // Rows are found by cookie name, which keeps the test free of the sort order.
        const int listed = RowNamed("listed");
        const int trusted = RowNamed("trusted");
        const int plain = RowNamed("plain");
        EXPECT_EQ("www.listed.example", Cell(listed, 0));
        EXPECT_EQ("1", Cell(listed, 2));
        EXPECT_NE("", Cell(listed, 3)) << "created";
        // These cookies were seeded without a year, and the seed's default expiry falls in 2100.
        // Only the year is looked for, as the date's layout may vary.
        EXPECT_NE(std::string::npos, Cell(listed, 4).find("2100")) << Cell(listed, 4);
        EXPECT_EQ("Exempt", Cell(listed, 5));
        EXPECT_EQ("Trusted", Cell(trusted, 5));
        EXPECT_EQ(c.plainStatus, Cell(plain, 5));
        ::DestroyWindow(m_manager);
    }
}

TEST_F(CookieManagerTest, ExpiresClickedTwiceSortsUpThenDownAndTheChoiceIsKept)
{
    // Sites and years are crossed on purpose. By path the order is late, early, middle; by expiry
    // it is early (2050), middle (2070), late (2090). No two orders checked here are alike, so a
    // sort by the wrong column shows.
    test::SeedCookie("http://www.a.example/", "late=1", 2090);
    test::SeedCookie("http://www.b.example/", "early=2", 2050);
    test::SeedCookie("http://www.c.example/", "middle=3", 2070);
    OpenManager();
    EXPECT_EQ(HDF_SORTUP, SortMarker(0)) << "by path at first";
    EXPECT_EQ((std::vector<std::string>{"late", "early", "middle"}), NamesShown());

    ClickHeader(4);
    // The setting holds the column plus one, with the sign as direction: column 4 ascending is 5.
    // Counting from one lets column 0 have a descending form too.
    EXPECT_EQ(5u, ReadSetting(setting::CookieSort));
    EXPECT_EQ((std::vector<std::string>{"early", "middle", "late"}), NamesShown());
    EXPECT_EQ(HDF_SORTUP, SortMarker(4));
    // The arrow has to leave the old column, or two headers would claim the sort.
    EXPECT_EQ(0, SortMarker(0));

    ClickHeader(4);
    // Settings are DWORDs, so -5 is stored as 0xFFFFFFFB and must be cast back to a signed number
    // when read.
    EXPECT_EQ(static_cast<DWORD>(-5), ReadSetting(setting::CookieSort));
    EXPECT_EQ((std::vector<std::string>{"late", "middle", "early"}), NamesShown());
    EXPECT_EQ(HDF_SORTDOWN, SortMarker(4));

    ::DestroyWindow(m_manager);
    // The new window has no memory of the clicks; order and arrow can come only from the saved
    // setting.
    OpenManager();
    EXPECT_EQ((std::vector<std::string>{"late", "middle", "early"}), NamesShown());
    EXPECT_EQ(HDF_SORTDOWN, SortMarker(4));
}

TEST_F(CookieManagerTest, OneWindowForTheUser)
{
    const HWND first = OpenManager();
    // The open window is published as a setting, which is how a later Open finds it. Window
    // handles fit in 32 bits, so a DWORD is enough.
    EXPECT_EQ(HandleToUlong(first), ReadSetting(setting::CookiesWindow));
    EXPECT_EQ(first, CCookieManager::Open(m_zones.get())) << "a second open brings the first forward";
    EXPECT_EQ(first, ::GetForegroundWindow());

    Press(IDC_COOKIE_CLOSE);
    EXPECT_FALSE(::IsWindow(first));
    // Asks the registry directly because closing must remove the value, which a plain read of the
    // setting might not tell apart from a zero.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ::RegGetValueA(HKEY_CURRENT_USER, "SOFTWARE\\Adwarden", "CookiesWindow",
                                                    RRF_RT_ANY, nullptr, nullptr, nullptr));

    // A setting that names some other window (a handle used again) opens a manager.
    const HWND stranger =
        ::CreateWindowExA(0, "STATIC", "stranger", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    WriteWindowSetting(setting::CookiesWindow, stranger);
    // Goes through OpenManager so that m_manager holds the new window and TearDown destroys it.
    const HWND second = OpenManager();
    EXPECT_NE(stranger, second);
    EXPECT_EQ(names::kCookieManagerClass, test::ClassName(second));
    ::DestroyWindow(stranger);
}

TEST_F(CookieManagerTest, DeleteAsksAndTakesOnlyTheSelectedCookie)
{
    // Three cookies of one site share a file, so removing the middle one must leave its neighbours
    // in that file.
    test::SeedCookie("http://www.three.example/", "first=1");
    test::SeedCookie("http://www.three.example/", "middle=2");
    test::SeedCookie("http://www.three.example/", "last=3");
    OpenManager();
    ASSERT_EQ(3, Rows());
    Select(RowNamed("middle"));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_manager, IDC_COOKIE_DELETE)));
    {
        // The answerer has to exist before the press, since Press does not return until the
        // message box has been answered.
        test::MessageBoxAnswerer no(IDNO, "AdWarden");
        Press(IDC_COOKIE_DELETE);
        ASSERT_EQ(1u, no.Seen().size());
        EXPECT_EQ("Are you sure you want to delete the selected items?", no.Seen().front().text);
    }
    EXPECT_EQ(3, Rows());
    {
        test::MessageBoxAnswerer yes(IDYES, "AdWarden");
        Press(IDC_COOKIE_DELETE);
    }
    EXPECT_EQ((std::vector<std::string>{"first", "last"}), NamesShown());
    // Reads the store again, so the deletion is proven in the cookie files and not merely in the
    // list control.
    std::vector<CookieRecord> left;
    EnumerateCookies(left);
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ("last", left[1].name);
    // A search from -1 returns the first selected row. "middle" was row 1 of three; with two rows
    // left, row 1 is now "last".
    EXPECT_EQ(1, static_cast<int>(::SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)))
        << "the same place selected, clamped to the last row";
}

// Follows one exception through its whole life: added from a row, refused the second time,
// reloaded from its file, and honoured by a cleanup that deletes the other cookie.
TEST_F(CookieManagerTest, AddToExceptionsPutsTheDomainOnTheListOnceAndTheCleanupKeepsIt)
{
    TrustInZone("bare.example");
    WriteSetting(setting::CookieExceptions, kKeepTrustedSiteCookies);
    test::SeedCookie("http://bare.example/", "kept=1");
    test::SeedCookie("http://www.gone.example/", "gone=1");
    OpenManager();
    Select(RowNamed("kept"));
    ASSERT_EQ("Trusted", Cell(RowNamed("kept"), 5));
    Press(IDC_COOKIE_ADD_EXCEPTION);
    // A host without www is listed as a wildcard, so bare.example becomes *.bare.example.
    EXPECT_EQ((std::vector<std::string>{"*.bare.example"}), ExceptionEntries());
    {
        // Still "Trusted" (that rule comes first), so the button stays: a second time is refused.
        test::MessageBoxAnswerer ok(IDOK, "AdWarden");
        Select(RowNamed("kept"));
        ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(m_manager, IDC_COOKIE_ADD_EXCEPTION)));
        Press(IDC_COOKIE_ADD_EXCEPTION);
        ASSERT_EQ(1u, ok.Seen().size());
        EXPECT_EQ("*.bare.example already in this list. It will not be added a second time", ok.Seen().front().text);
    }
    EXPECT_EQ(1u, ExceptionEntries().size());

    // The list file holds it, for every copy of the add-on.
    DestroySiteLists();
    // The recreated lists start from the file, so finding the entry shows that pressing the button
    // had already saved it.
    CreateSiteLists();
    EXPECT_EQ((std::vector<std::string>{"*.bare.example"}), ExceptionEntries());
    // Turns the trusted-site rule off. From here on the list entry alone can save the cookie.
    WriteSetting(setting::CookieExceptions, 0);
    CleanupRequest request;
    request.deleteCookies = true;
    RunCleanup(request);
    // The wildcard has to cover the bare domain itself and not just hosts below it.
    EXPECT_TRUE(test::HasCookieEntry("bare.example"));
    EXPECT_FALSE(test::HasCookieEntry("www.gone.example"));
}

// A cookie already covered by the list has nothing to add, so that button is disabled, while
// deleting it by hand stays possible.
TEST_F(CookieManagerTest, AnExemptCookieOffersNoAddition)
{
    int index = -1;
    ProcessSiteList(SiteListKind::Block)->AddAndSave("*.listed.example", kCategoryCookieException, index);
    test::SeedCookie("http://www.listed.example/", "listed=1");
    OpenManager();
    Select(0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_manager, IDC_COOKIE_ADD_EXCEPTION)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_manager, IDC_COOKIE_DELETE)));
}

// A damaged cookie file among good ones: the manager opens, shows the good cookies, and
// the damaged file stays unless the user deletes from it.
TEST_F(CookieManagerTest, ADamagedFileNeitherStopsTheListNorGoes)
{
    test::SeedCookie("http://www.good.example/", "good=1");
    test::SeedCookie("http://www.damaged.example/", "a=1");
    const std::string file = test::CookieFileOf("www.damaged.example");
    ASSERT_FALSE(file.empty());
    {
        // CREATE_ALWAYS empties the file in place, so the cache entry still points to it. The
        // inner block closes the handle before the manager opens; with share mode 0 the manager
        // could not read the file otherwise.
        const winlib::FileHandle handle(
            ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        // 2 MB without a single line feed: one endless line that never completes a record.
        const std::string line(2 * 1024 * 1024, '\x01');
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(handle.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
    }
    OpenManager();
    EXPECT_EQ((std::vector<std::string>{"good"}), NamesShown());
    // A refresh reads the damaged file a second time; it must neither add a row nor drop the file.
    Press(IDC_COOKIE_REFRESH);
    EXPECT_EQ(1, Rows());
    EXPECT_TRUE(test::HasCookieEntry("www.damaged.example"));
}

// The exceptions dialog is modal, so it runs on the test's thread while a watcher thread operates
// it. Results are collected in locals of the test and checked after the dialog has ended.
class CookieExceptionsDialogTest : public CookieManagerTest {
protected:
    // Each finder looks for a control that marks its dialog, so the entry dialog can be found
    // while the exceptions dialog is still open below it.
    static HWND FindExceptions() { return FindDialogWith(IDC_EXCEPTION_ADD_SITES); }
    static HWND FindEntry() { return FindDialogWith(IDC_NEW_SITE_URL); }
    // Keeps the list box's own order, so comparing the result checks the sorting too.
    static std::vector<std::string> Lines(HWND box)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox_GetCount(box); ++i) {
            char text[512] = {};
            ListBox_GetText(box, i, text);
            lines.push_back(text);
        }
        return lines;
    }
    // Like Press, but for a given dialog and usually called from the watcher's thread. The send
    // waits for the dialog's thread to finish the handler, so a click that opens another modal
    // dialog returns only once that one has closed.
    static void Click(HWND dialog, int id)
    {
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    // Runs the dialog on this thread while act works it from another; how it ended.
    static INT_PTR Run(const std::function<void(HWND)>& act)
    {
        // Must be started before DoModal, which blocks this thread until the dialog ends.
        test::ModalWatcher watcher(FindExceptions, act, 20s);
        const INT_PTR ended = CCookieExceptionsDialog().DoModal(nullptr);
        // Waits until act is done. It writes to locals of the test by reference, so they must not
        // be read or go out of scope earlier.
        watcher.Join();
        EXPECT_TRUE(watcher.Found());
        return ended;
    }
};

TEST_F(CookieExceptionsDialogTest, CurrentSitesJoinTheListOnceAndOkKeepsListAndRules)
{
    // Two cookies of one site and one of another: the site list must show two lines, not three.
    test::SeedCookie("http://www.current.example/", "a=1");
    test::SeedCookie("http://www.current.example/", "b=2");
    test::SeedCookie("http://www.zebra.example/", "z=1");
    int index = -1;
    ProcessSiteList(SiteListKind::Block)->AddAndSave("www.mine.example", kCategoryCookieException, index);
    std::vector<std::string> sites;
    std::vector<std::string> listed;
    std::vector<test::SeenMessageBox> refused;
    const INT_PTR ended = Run([&](HWND dialog) {
        sites = Lines(::GetDlgItem(dialog, IDC_EXCEPTION_SITES));
        const HWND box = ::GetDlgItem(dialog, IDC_EXCEPTION_SITES);
        // Index -1 selects every line of a multiple-selection list box, so both sites are added
        // with one click.
        ListBox_SetSel(box, TRUE, -1);
        Click(dialog, IDC_EXCEPTION_ADD_SITES);
        {
            test::MessageBoxAnswerer ok(IDOK, "AdWarden");
            ListBox_SetSel(box, TRUE, 0);
            Click(dialog, IDC_EXCEPTION_ADD_SITES);
            refused = ok.Seen();
        }
        // Read before OK is posted, because the controls are gone once the dialog closes.
        listed = Lines(::GetDlgItem(dialog, IDC_EXCEPTION_LIST));
        ::SendMessageA(::GetDlgItem(dialog, IDC_EXCEPTION_KEEP_TRUSTED), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, ended);
    EXPECT_EQ((std::vector<std::string>{"www.current.example", "www.zebra.example"}), sites) << "one line per site";
    EXPECT_EQ((std::vector<std::string>{"www.current.example", "www.mine.example", "www.zebra.example"}), listed)
        << "sorted";
    // Guards the front() below, which is undefined on an empty vector.
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ("www.current.example already in this list. It will not be added a second time", refused.front().text);
    EXPECT_EQ(listed, ExceptionEntries());
    EXPECT_EQ(kKeepTrustedSiteCookies, ReadSetting(setting::CookieExceptions));
    DestroySiteLists();
    CreateSiteLists();
    EXPECT_EQ(listed, ExceptionEntries()) << "written to the list file";
}

TEST_F(CookieExceptionsDialogTest, CancelKeepsEverythingAsItWas)
{
    test::SeedCookie("http://www.current.example/", "a=1");
    // The rule starts switched on and the click in the dialog switches it off, so a Cancel that
    // saved anyway would show up as a changed setting.
    WriteSetting(setting::CookieExceptions, kKeepTrustedSiteCookies);
    const INT_PTR ended = Run([&](HWND dialog) {
        ListBox_SetSel(::GetDlgItem(dialog, IDC_EXCEPTION_SITES), TRUE, 0);
        Click(dialog, IDC_EXCEPTION_ADD_SITES);
        ::SendMessageA(::GetDlgItem(dialog, IDC_EXCEPTION_KEEP_TRUSTED), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, ended);
    EXPECT_TRUE(ExceptionEntries().empty());
    EXPECT_EQ(kKeepTrustedSiteCookies, ReadSetting(setting::CookieExceptions));
}

// New and Edit in the entry dialog: an entry already listed is refused there and the
// entry dialog stays; an edit left as it was is accepted; Delete asks first.
TEST_F(CookieExceptionsDialogTest, EntriesAreAddedEditedAndDeleted)
{
    int index = -1;
    ProcessSiteList(SiteListKind::Block)->AddAndSave("*.old.example", kCategoryCookieException, index);
    // Prepares a watcher that fills in the next entry dialog. It has to be running before New or
    // Edit is clicked, as that click blocks until the entry dialog closes. Without a refused
    // pointer it enters the text and accepts; with one it expects a refusal, hands back the
    // message boxes seen and cancels.
    const auto enter = [](const std::string& text, std::vector<test::SeenMessageBox>* refused) {
        // The text is captured by value, since the watcher goes on using it after this function
        // has returned.
        return std::make_unique<test::ModalWatcher>(FindEntry, [text, refused](HWND entry) {
            ::SetDlgItemTextA(entry, IDC_NEW_SITE_URL, text.c_str());
            if (refused) {
                test::MessageBoxAnswerer ok(IDOK, "AdWarden");
                Click(entry, IDOK);
                *refused = ok.Seen();
                ::PostMessageA(entry, WM_COMMAND, IDCANCEL, 0);
            } else {
                ::PostMessageA(entry, WM_COMMAND, IDOK, 0);
            }
        });
    };
    std::vector<test::SeenMessageBox> duplicate;
    std::vector<std::string> afterNew, afterEdit, afterDelete;
    bool entryStayedOpen = false;
    const INT_PTR ended = Run([&](HWND dialog) {
        const HWND list = ::GetDlgItem(dialog, IDC_EXCEPTION_LIST);
        {
            auto watcher = enter("*.old.example", &duplicate);
            Click(dialog, IDC_EXCEPTION_NEW);
            entryStayedOpen = watcher->Found();
        }
        {
            auto watcher = enter("www.new.example", nullptr);
            Click(dialog, IDC_EXCEPTION_NEW);
        }
        afterNew = Lines(list);
        ListBox_SetSel(list, FALSE, -1);
        ListBox_SetSel(list, TRUE, 1);
        {
            auto watcher = enter("www.changed.example", nullptr);
            Click(dialog, IDC_EXCEPTION_EDIT);
        }
        afterEdit = Lines(list);
        ListBox_SetSel(list, FALSE, -1);
        // Index 0 is *.old.example, the entry that was there before the dialog opened.
        ListBox_SetSel(list, TRUE, 0);
        {
            test::MessageBoxAnswerer yes(IDYES, "AdWarden");
            Click(dialog, IDC_EXCEPTION_DELETE);
        }
        afterDelete = Lines(list);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, ended);
    EXPECT_TRUE(entryStayedOpen);
    ASSERT_EQ(1u, duplicate.size());
    // The entry dialog words its refusal differently from the add button, which names the entry.
    EXPECT_EQ("This page, server, or domain is already on this list. It will not be added a second time",
              duplicate.front().text);
    EXPECT_EQ((std::vector<std::string>{"*.old.example", "www.new.example"}), afterNew);
    EXPECT_EQ((std::vector<std::string>{"*.old.example", "www.changed.example"}), afterEdit);
    EXPECT_EQ((std::vector<std::string>{"www.changed.example"}), afterDelete);
    EXPECT_EQ(afterDelete, ExceptionEntries());
}

// The cache query's button opens the exceptions, and only while cookies are to go.
TEST_F(CookieExceptionsDialogTest, TheCacheQueryOpensTheExceptionsWhileCookiesAreChecked)
{
    // Each flag starts as the opposite of what is expected, so the test fails if the watcher never
    // gets to run.
    bool enabledAtFirst = true;
    bool enabledWithCookies = false;
    bool exceptionsOpened = false;
    // Set up before RunManualCleanup, which keeps this thread inside the query dialog until it is
    // answered.
    test::ModalWatcher query(
        [] { return FindDialogWith(IDC_DELETE_FILES); },
        [&](HWND dialog) {
            const HWND button = ::GetDlgItem(dialog, IDC_COOKIE_EXCEPTIONS);
            enabledAtFirst = ::IsWindowEnabled(button) != FALSE;
            ::SendMessageA(::GetDlgItem(dialog, IDC_DELETE_COOKIES), BM_CLICK, 0, 0);
            enabledWithCookies = ::IsWindowEnabled(button) != FALSE;
            // A second watcher inside the first, ready before the button is pressed. It cancels
            // the exceptions dialog as soon as it finds it. The button's command is posted, so
            // this thread does not wait inside it.
            test::ModalWatcher exceptions(FindExceptions, [](HWND found) { ::PostMessageA(found, WM_COMMAND, IDCANCEL, 0); });
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_COOKIE_EXCEPTIONS, BN_CLICKED), reinterpret_cast<LPARAM>(button));
            // The exceptions dialog has to be dealt with before Found is read and before the query
            // below it is answered.
            exceptions.Join();
            exceptionsOpened = exceptions.Found();
            ::PostMessageA(dialog, WM_COMMAND, IDNO, 0);
        },
        20s);
    RunManualCleanup(nullptr, nullptr);
    query.Join();
    EXPECT_FALSE(enabledAtFirst) << "the default leaves cookies unchecked";
    EXPECT_TRUE(enabledWithCookies);
    EXPECT_TRUE(exceptionsOpened);
}

} // namespace
