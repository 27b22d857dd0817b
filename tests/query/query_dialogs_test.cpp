/*
 * Tests the popup query, add-site, confirmation and new-site dialogs by working their real
 * controls. RunWorked blocks the test thread in DoModal while a callback on the watcher's thread
 * reads and clicks; the callback leaves its findings in captured locals, and the checks follow
 * after the join. The QueryDialogs fixture creates the process's site lists around each test, so a
 * click can be followed through to the list, the notified toolbar and the files. A callback has to
 * end its dialog, or DoModal would not return.
 */
#include "fake_browser_windows.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/query/add_parent.h"
#include "popup/query/confirm_view.h"
#include "popup/query/new_site.h"
#include "popup/query/query_parent.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The visible pane of a query or add-site frame.
HWND ShownPane(HWND frame)
{
    // Looks at direct children only and takes the first visible one. IsWindowVisible also requires
    // visible ancestors, so a frame that is still hidden gives null even if its pane has the
    // visible style.
    for (HWND pane = ::GetWindow(frame, GW_CHILD); pane; pane = ::GetWindow(pane, GW_HWNDNEXT)) {
        if (::IsWindowVisible(pane))
            return pane;
    }
    return nullptr;
}

std::string ItemText(HWND dialog, int id)
{
    return test::WindowText(::GetDlgItem(dialog, id));
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// Sent rather than posted, so a pane switch or a rewritten field can be read right after the call.
// If the click opens a message box, this returns only once that box has been answered.
void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void SetText(HWND dialog, int id, const char* text)
{
    ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Runs the dialog on this thread while act works it from the watcher's thread.
INT_PTR RunWorked(const std::function<INT_PTR()>& run, const char* className, const std::function<void(HWND)>& act)
{
    test::ModalWatcher watcher([&] { return test::FindOwnedDialog(nullptr, className); }, act);
    const INT_PTR result = run();
    watcher.Join();
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(watcher.Found());
    return result;
}

class QueryDialogs : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        CleanListsTest::SetUp();
        CreateSiteLists();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the lists are destroyed before the base fixture is torn down, so they
        // exist only inside its lifetime.
        DestroySiteLists();
        CleanListsTest::TearDown();
    }
    // Empty lists, in the files and in this process.
    static void ResetLists()
    {
        Wipe();
        // The reloads come after the wipe so that the lists in memory match the emptied files;
        // without them entries from an earlier row would remain.
        ReloadSiteListFor(kNotifyReloadAllowList);
        ReloadSiteListFor(kNotifyReloadBlockList);
    }
    static bool Listed(SiteListKind kind, const std::string& address, DWORD category = kCategoryAutomatic)
    {
        return IsOnSiteList(kind, address, category);
    }
};

TEST_F(QueryDialogs, TheBasicQueryOffersTheOriginsDomainOrSaysItCannotParseIt)
{
    const struct {
        const char* origin;
        const char* allow;
        const char* block;
        bool enabled;
    } cases[] = {
        {"http://www.origin.example/page.html", "Allow all popups from *.origin.example",
         "Block all popups from *.origin.example", true},
        {"http://localhost/page.html", "Allow all popups from localhost", "Block all popups from localhost", true},
        {"not an address", "Allow all popups from Unparsable URL", "Block all popups from Unparsable URL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        std::string allow, block, type, title;
        bool allowEnabled = false, blockEnabled = false;
        CQueryParent query("http://ads.example/", c.origin, kCategoryExit, false);
        const INT_PTR answer = RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass,
                                         [&](HWND frame) {
                                             const HWND pane = ShownPane(frame);
                                             title = test::WindowText(frame);
                                             allow = ItemText(pane, IDC_ALLOW_SITE);
                                             block = ItemText(pane, IDC_BLOCK_SITE);
                                             allowEnabled = Enabled(pane, IDC_ALLOW_SITE);
                                             blockEnabled = Enabled(pane, IDC_BLOCK_SITE);
                                             type = ItemText(pane, IDC_TYPE);
                                             // Yes must still end the query when the site buttons
                                             // are disabled, so the unparsable row expects IDYES
                                             // too.
                                             Click(pane, IDYES);
                                         });
        EXPECT_EQ(answer, IDYES);
        EXPECT_EQ(title, "AdWarden query");
        EXPECT_EQ(allow, c.allow);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(allowEnabled, c.enabled);
        EXPECT_EQ(blockEnabled, c.enabled);
        EXPECT_EQ(type, "Exit");
    }
}

TEST_F(QueryDialogs, TheSiteButtonsPutTheTargetOnAListTellEveryCopyAndAnswer)
{
    // Each row ties a button to the list it fills, the answer it gives for the held popup
    // (allowing means yes, blocking means no) and the reload code that toolbars should receive.
    const struct {
        int button;
        SiteListKind kind;
        INT_PTR answer;
        LPARAM code;
    } cases[] = {
        {IDC_ALLOW_SITE, SiteListKind::Allow, IDYES, kNotifyReloadAllowList},
        {IDC_BLOCK_SITE, SiteListKind::Block, IDNO, kNotifyReloadBlockList},
    };
    // The basic and the advanced pane share these button ids, so the same rows run against both.
    for (const bool advanced : {false, true}) {
        for (const auto& c : cases) {
            // The preceding pass has already listed this site, and a second identical entry would
            // be refused, so each pass starts from empty lists.
            ResetLists();
            test::FakeOriginToolbar toolbar;
            CQueryParent query("http://ads.example/", "http://www.origin.example/page.html", kCategoryAutomatic,
                               advanced);
            const INT_PTR answer = RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass,
                                             [&](HWND frame) { Click(ShownPane(frame), c.button); });
            EXPECT_EQ(answer, c.answer);
            // A different page of the same host is looked up, which shows that the entry covers
            // more than the one address that asked.
            EXPECT_TRUE(Listed(c.kind, "http://www.origin.example/other.html"));
            // Comparing the whole vector also catches a repeated or an additional notification.
            EXPECT_EQ(toolbar.Codes(), std::vector<LPARAM>{c.code});
        }
    }
}

TEST_F(QueryDialogs, SwitchingPanesIsRememberedAndSizesTheFrameToThePane)
{
    CQueryParent query("http://ads.example/", "http://www.origin.example/", kCategoryAutomatic, false);
    // Both flags start opposite to the expected value, so they cannot pass unless the callback has
    // set them.
    bool storedAdvanced = false, storedBasic = true;
    bool fits = false;
    RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass, [&](HWND frame) {
        Click(ShownPane(frame), IDC_SHOW_ADVANCED);
        storedAdvanced = ReadSetting(setting::ShowAdvanced);
        // The pane has to be looked up again, because the switch has hidden the one that was
        // clicked.
        const HWND pane = ShownPane(frame);
        RECT client{}, paneRect{};
        ::GetClientRect(frame, &client);
        ::GetClientRect(pane, &paneRect);
        // Client rectangles start at 0,0, so equal right and bottom edges mean equal sizes.
        // Finding IDC_SOURCE shows that the visible pane is the advanced one.
        fits = client.right == paneRect.right && client.bottom == paneRect.bottom &&
               ::GetDlgItem(pane, IDC_SOURCE) != nullptr;
        Click(pane, IDC_SHOW_BASIC);
        storedBasic = ReadSetting(setting::ShowAdvanced);
        Click(ShownPane(frame), IDNO);
    });
    EXPECT_TRUE(storedAdvanced);
    EXPECT_FALSE(storedBasic);
    EXPECT_TRUE(fits);
}

TEST_F(QueryDialogs, TheSourceFieldMakesServerAndDomainAndRestores)
{
    // The steps build on each other: each starts from the text the previous one left in the field.
    // The three flags say whether Make server, Make domain and Restore should be enabled
    // afterwards.
    struct Step {
        int button; // 0: type the text instead
        const char* typed;
        const char* expected;
        bool server, domain, restore;
    };
    // The first row touches nothing and records the starting state. Restore is off whenever the
    // field shows its starting text, as in rows one and four. In the last row the host has a
    // single label, so there is no domain to make, but the server form is still on offer.
    const Step steps[] = {
        {0, nullptr, "http://www.origin.example/dir/page.html", true, true, false},
        // A bare host does not crack: its domain form comes from the raw text.
        {IDC_MAKE_SERVER, nullptr, "www.origin.example", false, true, true},
        {IDC_MAKE_DOMAIN, nullptr, "*.origin.example", false, false, true},
        {IDC_RESTORE, nullptr, "http://www.origin.example/dir/page.html", true, true, false},
        {0, "http://single/", "http://single/", true, false, true},
    };
    CQueryParent query("javascript:void(0)", "http://www.origin.example/dir/page.html", kCategoryAutomatic, true);
    std::vector<std::string> seen;
    std::vector<bool> states;
    std::string destination;
    RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass, [&](HWND frame) {
        const HWND pane = ShownPane(frame);
        destination = ItemText(pane, IDC_DESTINATION);
        for (const Step& step : steps) {
            if (step.button)
                Click(pane, step.button);
            else if (step.typed)
                SetText(pane, IDC_SOURCE, step.typed);
            // One text and three flags are stored per step, so the flags of step i start at 3 * i;
            // step 2 has its flags at 6, 7 and 8.
            seen.push_back(ItemText(pane, IDC_SOURCE));
            states.push_back(Enabled(pane, IDC_MAKE_SERVER));
            states.push_back(Enabled(pane, IDC_MAKE_DOMAIN));
            states.push_back(Enabled(pane, IDC_RESTORE));
        }
        Click(pane, IDYES);
    });
    EXPECT_EQ(destination, "javascript:void(0)") << "shown as it is when it cannot be normalised";
    // Fatal, because the loop below indexes both vectors by step and would run past their ends if
    // the callback had not finished.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(seen[i], steps[i].expected) << "step " << i;
        EXPECT_EQ(states[3 * i], steps[i].server) << "step " << i;
        EXPECT_EQ(states[3 * i + 1], steps[i].domain) << "step " << i;
        EXPECT_EQ(states[3 * i + 2], steps[i].restore) << "step " << i;
    }
}

TEST_F(QueryDialogs, RestoreGivesBackAnUnparsableOriginAsItWasShown)
{
    CQueryParent query("http://ads.example/", "not an address", kCategoryAutomatic, true);
    std::string shown, restored;
    // Starts true so that the check for a disabled button fails if the callback never ran.
    bool restoreEnabled = true;
    RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass, [&](HWND frame) {
        const HWND pane = ShownPane(frame);
        shown = ItemText(pane, IDC_SOURCE);
        restoreEnabled = Enabled(pane, IDC_RESTORE);
        SetText(pane, IDC_SOURCE, "typed over");
        Click(pane, IDC_RESTORE);
        restored = ItemText(pane, IDC_SOURCE);
        Click(pane, IDYES);
    });
    EXPECT_EQ(shown, "not an address");
    EXPECT_FALSE(restoreEnabled) << "nothing to restore while the field shows its starting text";
    EXPECT_EQ(restored, "not an address");
}

TEST_F(QueryDialogs, AllowAllFromSourceRefusesADuplicateAndKeepsTheQueryOpen)
{
    // Required by AddAndSave as an output argument; the test does not use the value.
    int index;
    ProcessSiteList(SiteListKind::Allow)->AddAndSave("www.other.example", kCategoryAutomatic, index);
    // Must be in place before the refused click: that click is sent and waits until the message
    // box is dismissed.
    test::MessageBoxAnswerer answerer(IDOK);
    CQueryParent query("http://ads.example/", "http://www.origin.example/page.html", kCategoryAutomatic, true);
    bool stillOpen = false;
    const INT_PTR answer = RunWorked([&] { return query.DoModal(nullptr); }, names::kQueryDialogClass, [&](HWND frame) {
        const HWND pane = ShownPane(frame);
        SetText(pane, IDC_SOURCE, "www.other.example");
        Click(pane, IDC_ALLOW_SOURCE);
        // Read after the refusal has been answered, so it tells whether the query itself survived
        // the duplicate.
        stillOpen = ::IsWindow(frame) && ::IsWindowVisible(frame);
        // A new entry on the other list then goes through and ends the query. Blocking answers the
        // popup with no, hence the IDNO expected below.
        SetText(pane, IDC_SOURCE, "*.origin.example");
        Click(pane, IDC_BLOCK_SOURCE);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(answer, IDNO);
    const auto seen = answerer.Seen();
    // Fatal, because seen[0] is read next. Exactly one box also shows that the second, successful
    // addition raised no message.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "This page, server, or domain is already on this list. It will not be added a second time");
    EXPECT_TRUE(Listed(SiteListKind::Block, "http://ads.origin.example/"));
}

TEST_F(QueryDialogs, TheAddSiteDialogProposesTheSiteAndAddsIt)
{
    // Unlike the query, where blocking answers IDNO, this dialog answers IDYES for either list:
    // the result only says that the site was added.
    const struct {
        const char* address;
        bool block;
        const char* title;
        const char* button;
        bool enabled;
        INT_PTR answer;
    } cases[] = {
        {"http://www.origin.example/page.html", false, "Add Site to allow list", "&Add *.origin.example to allow list",
         true, IDYES},
        {"http://www.origin.example/page.html", true, "Add Site to block list", "&Add *.origin.example to block list",
         true, IDYES},
        {"not an address", false, "Add Site to allow list", "Cannot parse URL", false, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        ResetLists();
        std::string title, button, type;
        bool enabled = false;
        // The second argument picks the advanced pane and the third the block list.
        CAddParent add(c.address, false, c.block);
        const INT_PTR answer = RunWorked([&] { return add.DoModal(nullptr); }, names::kQueryDialogClass,
                                         [&](HWND frame) {
                                             const HWND pane = ShownPane(frame);
                                             title = test::WindowText(frame);
                                             // The same control serves both lists; only its
                                             // caption changes, so IDC_ALLOW_SITE is also the
                                             // button that adds to the block list.
                                             button = ItemText(pane, IDC_ALLOW_SITE);
                                             type = ItemText(pane, IDC_TYPE);
                                             enabled = Enabled(pane, IDC_ALLOW_SITE);
                                             // With an unparsable address there is nothing to add,
                                             // so Cancel is used to end the dialog and give the
                                             // IDCANCEL that the row expects.
                                             Click(pane, enabled ? IDC_ALLOW_SITE : IDCANCEL);
                                         });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(button, c.button);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(type, "Automatic");
        if (c.enabled) {
            // Another host of the domain is looked up, so this holds only if the *.origin.example
            // form was stored.
            EXPECT_TRUE(Listed(c.block ? SiteListKind::Block : SiteListKind::Allow, "http://ads.origin.example/"));
        }
    }
}

TEST_F(QueryDialogs, TheAdvancedAddPaneCommitsTheEditedSource)
{
    CAddParent add("http://www.origin.example/dir/page.html", true, false);
    std::string label, source;
    const INT_PTR answer = RunWorked([&] { return add.DoModal(nullptr); }, names::kQueryDialogClass, [&](HWND frame) {
        const HWND pane = ShownPane(frame);
        label = ItemText(pane, IDC_ALLOW_SOURCE);
        source = ItemText(pane, IDC_SOURCE);
        Click(pane, IDC_MAKE_SERVER);
        Click(pane, IDC_ALLOW_SOURCE);
    });
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(label, "Add &site to allow list.");
    EXPECT_EQ(source, "http://www.origin.example/dir/page.html");
    EXPECT_TRUE(Listed(SiteListKind::Allow, "http://www.origin.example/other.html"));
    EXPECT_FALSE(Listed(SiteListKind::Allow, "http://ads.origin.example/"));
}

TEST_F(QueryDialogs, TheConfirmationShowsThePopupAndHonoursTheListRestriction)
{
    // Closing by the caption counts as No. The last row shows that the list restriction leaves Yes
    // working and, by the check further down, only disables the allow box.
    const struct {
        DWORD restrictions;
        int button;
        INT_PTR answer;
    } cases[] = {{0, IDYES, IDYES}, {0, IDNO, IDNO}, {0, IDCANCEL, IDNO}, {kRestrictSiteLists, IDYES, IDYES}};
    for (const auto& c : cases) {
        test::SetSettingDword(HKEY_CURRENT_USER, "Restrictions", c.restrictions);
        CConfirmView confirm("http://www.origin.example/", "lumavale-dialog:alert", kCategoryExit, 300, 200);
        std::string source, destination, type;
        bool allowEnabled = false, yesHasFocus = false;
        const INT_PTR answer = RunWorked([&] { return confirm.DoModal(nullptr); }, "#32770", [&](HWND dialog) {
            source = ItemText(dialog, IDC_SOURCE);
            destination = ItemText(dialog, IDC_DESTINATION);
            type = ItemText(dialog, IDC_TYPE);
            allowEnabled = Enabled(dialog, IDC_ALLOW_POPUPS);
            // Focus belongs to the dialog's thread while this runs on the watcher's, where
            // GetFocus would not report it, so the dialog's thread is queried. cbSize must be
            // filled in or the call fails.
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
            yesHasFocus = info.hwndFocus == ::GetDlgItem(dialog, IDYES);
            if (c.button == IDCANCEL)
                ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                Click(dialog, c.button);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(source, "http://www.origin.example/");
        // The destination given to the constructor is not shown as it is: the alert address
        // appears as readable text.
        EXPECT_EQ(destination, "Script alert");
        EXPECT_EQ(type, "Exit");
        EXPECT_EQ(allowEnabled, c.restrictions == 0);
        EXPECT_TRUE(yesHasFocus);
    }
}

TEST_F(QueryDialogs, WhileTheListsAreLockedEveryWayOntoAListSaysSoAndChangesNothing)
{
    test::SetSettingDword(HKEY_LOCAL_MACHINE, "Restrictions", kRestrictSiteLists);
    const char* const origin = "http://www.origin.example/page.html";
    // One attempt to get an address onto a list: which dialog to run, the window class to find it
    // by, what to do in it and the result DoModal should give.
    struct Way {
        const char* label;
        std::function<INT_PTR()> run;
        const char* className;
        std::function<void(HWND)> act;
        INT_PTR answer;
    };
    bool validatorAsked = false;
    CQueryParent basic("http://ads.example/", origin, kCategoryAutomatic, false);
    CQueryParent advanced("http://ads.example/", origin, kCategoryAutomatic, true);
    CAddParent add(origin, false, true);
    // The assignment both records the call and returns true, so the validator would accept the
    // text if it were ever asked.
    CNewSite site("", "", [&](HWND, const std::string&) { return validatorAsked = true; });
    // The question stays open after the refusal, for a plain answer.
    const auto refusedThenNo = [](int button) {
        // The button is captured by value because the returned callback outlives this call. Its
        // second click is reached only after the refusal box has been dismissed, and it needs the
        // query to be still open.
        return [button](HWND frame) {
            const HWND pane = ShownPane(frame);
            Click(pane, button);
            Click(pane, IDNO);
        };
    };
    const Way ways[] = {
        {"basic query, allow the site", [&] { return basic.DoModal(nullptr); }, names::kQueryDialogClass,
         refusedThenNo(IDC_ALLOW_SITE), IDNO},
        {"basic query, block the site", [&] { return basic.DoModal(nullptr); }, names::kQueryDialogClass,
         refusedThenNo(IDC_BLOCK_SITE), IDNO},
        {"advanced query, allow from source", [&] { return advanced.DoModal(nullptr); }, names::kQueryDialogClass,
         refusedThenNo(IDC_ALLOW_SOURCE), IDNO},
        {"add site", [&] { return add.DoModal(nullptr); }, names::kQueryDialogClass,
         [](HWND frame) {
             // The refused addition must leave this dialog open as well. It is then closed by its
             // caption, which gives IDCANCEL.
             const HWND pane = ShownPane(frame);
             Click(pane, IDC_ALLOW_SITE);
             ::PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
         },
         IDCANCEL},
        // The answerer below takes the new-site dialog for a message box and presses its OK.
        {"new site", [&] { return site.DoModal(nullptr); }, "#32770", [](HWND) {}, IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        // A new answerer for each way keeps the messages apart, so every way has to produce its
        // own refusal.
        test::MessageBoxAnswerer answerer(IDOK);
        EXPECT_EQ(RunWorked(way.run, way.className, way.act), way.answer);
        // The new-site dialog itself has no message text.
        std::vector<std::string> messages;
        for (const auto& box : answerer.Seen()) {
            if (!box.text.empty())
                messages.push_back(box.text);
        }
        EXPECT_EQ(messages, std::vector<std::string>{"You are not authorized to change this setting."});
    }
    // The new-site dialog must refuse before it consults the validator.
    EXPECT_FALSE(validatorAsked);
    for (const auto kind : {SiteListKind::Allow, SiteListKind::Block})
        EXPECT_FALSE(Listed(kind, origin));
    // Neither list file may have been written, which a check of the lists in memory alone would
    // not show.
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "<missing>");
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "<missing>");
}

TEST_F(QueryDialogs, TheNewSiteDialogRewritesRestoresAndAsksTheValidator)
{
    // With no title given, the dialog picks one by the initial text: the "new" wording when it is
    // empty, the "edit" wording otherwise. A given title is used as it stands.
    const struct {
        const char* initial;
        const char* title;
        const char* shownTitle;
    } titles[] = {
        {"", "", "Enter new page, server or domain"},
        {"http://a.b.c/index.html", "", "Edit page, server, or domain."},
        {"", "Enter a cookie exception", "Enter a cookie exception"},
    };
    for (const auto& t : titles) {
        std::vector<std::string> validated;
        // Records each text it is asked about and turns down just "refused", so one run covers
        // both outcomes of OK.
        CNewSite site(t.initial, t.title, [&](HWND, const std::string& text) {
            validated.push_back(text);
            return text != "refused";
        });
        std::string shownTitle, afterServer, afterRestore;
        bool restoreAfterServer = false, restoreAfterRestore = true, stillOpen = false;
        const INT_PTR answer = RunWorked([&] { return site.DoModal(nullptr); }, "#32770", [&](HWND dialog) {
            shownTitle = test::WindowText(dialog);
            SetText(dialog, IDC_NEW_SITE_URL, "http://www.origin.example/dir/");
            Click(dialog, IDC_NEW_SITE_MAKE_SERVER);
            afterServer = ItemText(dialog, IDC_NEW_SITE_URL);
            restoreAfterServer = Enabled(dialog, IDC_NEW_SITE_RESTORE);
            Click(dialog, IDC_NEW_SITE_MAKE_DOMAIN);
            Click(dialog, IDC_NEW_SITE_RESTORE);
            afterRestore = ItemText(dialog, IDC_NEW_SITE_URL);
            restoreAfterRestore = Enabled(dialog, IDC_NEW_SITE_RESTORE);
            SetText(dialog, IDC_NEW_SITE_URL, "refused");
            Click(dialog, IDOK);
            // Read after the refused OK has been handled and before a valid text is entered, so it
            // shows the effect of the refusal.
            stillOpen = ::IsWindowVisible(dialog) != FALSE;
            // The surrounding spaces check the trimming: the validator and Text() must both get
            // the bare *.origin.example.
            SetText(dialog, IDC_NEW_SITE_URL, "  *.origin.example ");
            Click(dialog, IDOK);
        });
        EXPECT_EQ(shownTitle, t.shownTitle);
        EXPECT_EQ(afterServer, "www.origin.example");
        EXPECT_TRUE(restoreAfterServer);
        EXPECT_EQ(afterRestore, "http://www.origin.example/dir/") << "the text before the first rewrite";
        EXPECT_FALSE(restoreAfterRestore);
        EXPECT_TRUE(stillOpen) << "a refused text keeps the dialog open";
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(site.Text(), "*.origin.example");
        // One call per OK, in order; the rewrites and Restore do not ask the validator. The outer
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(validated, (std::vector<std::string>{"refused", "*.origin.example"}));
    }
}

} // namespace
