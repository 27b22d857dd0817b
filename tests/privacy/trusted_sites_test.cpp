// "Edit trusted sites list" against the Trusted sites zone as the security manager keeps it
// (the zones stand-in in this prefix), read back through Wine's own MapUrlToZone and the
// zone's Flags value.
#include "zones_environment.h"

#include "privacy/add_to_trusted.h"
#include "resources/resource.h"
#include "support/message_box_answerer.h"
#include "support/modal_watcher.h"
#include "support/window_queries.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

#include <gtest/gtest.h>
#include <urlmon.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kCaption[] = "Edit trusted sites list";
constexpr char kAlreadyTrusted[] =
    "This site is already in the trusted sites list. It will not be added to this list.";
constexpr char kCannotTrust[] =
    "AdWarden cannot add this site to the trusted sites list. Make sure that you have spelled the name correctly.";

// The caption check passes over any other dialog that is up at the time, so the watcher acts on
// the editor alone.
HWND FindEditor()
{
    const HWND dialog = test::FindOwnedDialog(nullptr);
    return dialog && test::WindowText(dialog) == kCaption ? dialog : nullptr;
}

// What the user sees of the dialog at one moment.
struct EditorView {
    std::string entry;
    std::vector<std::string> rows;
    // -1 is also LB_ERR, which LB_GETCURSEL returns when no row is selected.
    int selected = -1;
    bool addEnabled = false;
    bool removeEnabled = false;
};

// Called on the watcher's thread. Each SendMessage waits for the dialog's thread to reply, so the
// view shows the state after all earlier sent steps.
EditorView Look(HWND dialog)
{
    EditorView view;
    view.entry = test::WindowText(::GetDlgItem(dialog, IDC_TRUSTED_ENTRY));
    const HWND list = ::GetDlgItem(dialog, IDC_TRUSTED_LIST);
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = "";
        // The length leaves out the terminating null, so a row of 511 characters just fits in the
        // 512 bytes. A longer one is recorded as an empty string, which keeps the row count right
        // without overrunning the buffer.
        if (::SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        view.rows.emplace_back(text);
    }
    view.selected = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    view.addEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_TRUSTED_ADD)) != FALSE;
    view.removeEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_TRUSTED_REMOVE)) != FALSE;
    return view;
}

// A user's steps, each as the dialog gets them from its controls.
void Press(HWND dialog, int button)
{
    ::SendMessageA(::GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

void TypeEntry(HWND dialog, const char* text)
{
    ::SetDlgItemTextA(dialog, IDC_TRUSTED_ENTRY, text);
}

// LB_SETCURSEL doesn't send LBN_SELCHANGE, as a user's click would. The notification is therefore
// sent by hand; without it the dialog would not hear of the new selection.
void SelectRow(HWND dialog, int row)
{
    const HWND list = ::GetDlgItem(dialog, IDC_TRUSTED_LIST);
    ::SendMessageA(list, LB_SETCURSEL, row, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TRUSTED_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

class TrustedSitesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_InternetSecurityManager, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IInternetSecurityManager, m_manager.put_void()),
                  S_OK);
        // Neither value stored: the zone requires no verification.
        zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 2, "Flags");
        zones_test::DeleteZoneValue(HKEY_LOCAL_MACHINE, 2, "Flags");
    }

    // A pattern without https needs the zone's verification flag to be clear, so tests that store
    // the flag clear it before trusting one. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void Trust(const char* pattern)
    {
        const winlib::Bstr wide(pattern);
        ASSERT_EQ(m_manager->SetZoneMapping(URLZONE_TRUSTED, wide.get(), SZM_CREATE), S_OK) << pattern;
    }

    DWORD ZoneOf(const char* address)
    {
        const winlib::Bstr wide(address);
        // 99 is no zone used here, so a failed lookup can't pass for the trusted zone, 2.
        DWORD zone = 99;
        EXPECT_EQ(m_manager->MapUrlToZone(wide.get(), &zone, 0), S_OK);
        return zone;
    }

    // Runs the dialog on this thread, as the toolbar does, while the user works it from
    // another; the dialog is closed with "Close" afterwards.
    void RunEditor(const std::string& initialText, IInternetSecurityManager* manager,
                   const std::function<void(HWND)>& user)
    {
        // The lambda uses this call's arguments by reference, which holds because the watcher is
        // joined before the function returns.
        test::ModalWatcher watcher(FindEditor, [&](HWND dialog) {
            user(dialog);
            Press(dialog, IDCANCEL);
        });
        m_result = CAddToTrusted(initialText, manager).DoModal(nullptr);
        watcher.Join();
        EXPECT_TRUE(watcher.Found());
    }

    // Declared ahead of the manager, so it is constructed first and destroyed only after the
    // manager has been released.
    zones_test::CZoneKeysReset m_zones;
    winlib::ComPtr<IInternetSecurityManager> m_manager;
    INT_PTR m_result = 0;
};

TEST_F(TrustedSitesTest, OpensOnThePageAddressWithTheZoneListedAndNothingSelected)
{
    Trust("*.listed.example");
    Trust("https://secure.shop.example");
    Trust("www.office.example");
    const winlib::Bstr intranet("*.intranet.example");
    // A mapping in a different zone, there to show that the dialog filters by zone and doesn't
    // list every mapping.
    ASSERT_EQ(m_manager->SetZoneMapping(URLZONE_INTRANET, intranet.get(), SZM_CREATE), S_OK)
        << "another zone's sites stay out of the list";
    // Path, query and fragment are kept in the entry field exactly as passed in.
    const std::string page = "http://www.page.example/path/deep.htm?query=1#part";
    EditorView opened, emptied;
    RunEditor(page, m_manager.get(), [&](HWND dialog) {
        opened = Look(dialog);
        TypeEntry(dialog, "");
        emptied = Look(dialog);
    });
    EXPECT_EQ(m_result, IDCANCEL);
    EXPECT_EQ(opened.entry, page);
    EXPECT_TRUE(opened.addEnabled);
    EXPECT_EQ(opened.rows, (std::vector<std::string>{"*.listed.example", "https://secure.shop.example",
                                                     "www.office.example"}));
    EXPECT_EQ(opened.selected, -1);
    EXPECT_FALSE(opened.removeEnabled);
    EXPECT_FALSE(emptied.addEnabled) << "an empty field adds nothing";
}

// The flag values 0x47 and 0x43 differ only in bit 0x4, the verification flag of the labels. A
// plain address must be added in all three cases, and the value read back must equal the one
// stored before.
TEST_F(TrustedSitesTest, AddingAPlainAddressWorksWhateverTheVerificationFlagAndPutsTheFlagBack)
{
    const struct {
        const char* label;
        HKEY root; // where the zone's Flags is stored before
        DWORD flags;
    } cases[] = {
        {"flag set for the user", HKEY_CURRENT_USER, 0x47},
        {"flag clear for the user", HKEY_CURRENT_USER, 0x43},
        {"flag set for the machine only", HKEY_LOCAL_MACHINE, 0x47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Mappings and both Flags values left by the previous case are removed, so each case
        // starts with the flag stored under one root only.
        zones_test::EmptyDomains();
        zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 2, "Flags");
        zones_test::DeleteZoneValue(HKEY_LOCAL_MACHINE, 2, "Flags");
        zones_test::WriteZoneDword(c.root, 2, "Flags", c.flags);
        // An https site is accepted even while the flag is set, so the flag needn't be cleared for
        // this row.
        Trust("https://www.secure.example");
        EditorView added;
        RunEditor("www.added.example", m_manager.get(), [&](HWND dialog) {
            Press(dialog, IDC_TRUSTED_ADD);
            added = Look(dialog);
        });
        EXPECT_EQ(added.rows, (std::vector<std::string>{"https://www.secure.example", "www.added.example"}));
        // The new site lands in row 1, after the existing row 0, and becomes the selection, which
        // in turn enables Remove.
        EXPECT_EQ(added.selected, 1);
        EXPECT_TRUE(added.removeEnabled);
        EXPECT_EQ(added.entry, "");
        EXPECT_FALSE(added.addEnabled);
        // Asks the security manager itself, so a row that was only added to the list box would
        // fail here.
        EXPECT_EQ(ZoneOf("http://www.added.example/"), 2u);
        DWORD flags = 0;
        // Read from the user's root even when the case stored the flag for the machine: putting it
        // back writes it for the user.
        ASSERT_TRUE(zones_test::ReadZoneDword(HKEY_CURRENT_USER, 2, "Flags", flags));
        EXPECT_EQ(flags, c.flags) << "the flag is as it was, now stored for the user";
    }
}

TEST_F(TrustedSitesTest, AFailedAddSaysWhyAndChangesNothing)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"listed.example", kAlreadyTrusted}, // the same mapping as *.listed.example
        {"*.listed.example", kAlreadyTrusted},
        {"http://www.bad.example:8080/path", kCannotTrust},
    };
    // The flag is cleared only while the wildcard without https is trusted, then set again, so
    // that every failed add runs with verification required.
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x47);
    Trust("https://www.secure.example");
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x43);
    Trust("*.listed.example");
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x47);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new answerer for each case counts only that case's boxes. It must be ready before the
        // button is pressed, because the press doesn't return until the message box has been
        // answered.
        test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
        EditorView after;
        RunEditor(c.text, m_manager.get(), [&](HWND dialog) {
            Press(dialog, IDC_TRUSTED_ADD);
            after = Look(dialog);
        });
        const std::vector<test::SeenMessageBox> seen = answerer.Seen();
        // Fatal, since the next line reads seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
        // The wildcard was trusted second but is listed first, so the rows don't follow the order
        // in which the sites were added.
        EXPECT_EQ(after.rows, (std::vector<std::string>{"*.listed.example", "https://www.secure.example"}));
        EXPECT_EQ(after.entry, c.text) << "the text stays for the user to correct";
        DWORD flags = 0;
        ASSERT_TRUE(zones_test::ReadZoneDword(HKEY_CURRENT_USER, 2, "Flags", flags));
        // The flag must be back in place after a failed add as well as after a successful one.
        EXPECT_EQ(flags, 0x47u);
    }
    // Zone 3 is the Internet zone, so the rejected address left no mapping behind.
    EXPECT_EQ(ZoneOf("http://www.bad.example/"), 3u);
}

// With rows a, b, c, removing index 2 leaves no row 2, so the selection falls to 1. Removing index
// 0 moves b up to 0, where the selection stays.
TEST_F(TrustedSitesTest, RemovingSelectsTheSameIndexOrTheNewLastAndEmptiesTheZone)
{
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 2, "Flags", 0x47);
    Trust("https://a.sites.example");
    Trust("https://b.sites.example");
    Trust("https://c.sites.example");
    EditorView afterLast, afterFirst, afterOnly;
    RunEditor("", m_manager.get(), [&](HWND dialog) {
        SelectRow(dialog, 2);
        Press(dialog, IDC_TRUSTED_REMOVE);
        afterLast = Look(dialog);
        SelectRow(dialog, 0);
        Press(dialog, IDC_TRUSTED_REMOVE);
        afterFirst = Look(dialog);
        // No row is selected by hand here: this press relies on the selection the previous removal
        // left on b.
        Press(dialog, IDC_TRUSTED_REMOVE);
        afterOnly = Look(dialog);
    });
    EXPECT_EQ(afterLast.rows, (std::vector<std::string>{"https://a.sites.example", "https://b.sites.example"}));
    EXPECT_EQ(afterLast.selected, 1) << "the new last entry";
    EXPECT_EQ(afterFirst.rows, (std::vector<std::string>{"https://b.sites.example"}));
    EXPECT_EQ(afterFirst.selected, 0);
    EXPECT_TRUE(afterOnly.rows.empty());
    EXPECT_FALSE(afterOnly.removeEnabled);
    // The list box could be empty while mappings remain, so each site is also looked up in the
    // zone.
    for (const char* address : {"https://a.sites.example/", "https://b.sites.example/", "https://c.sites.example/"})
        EXPECT_NE(ZoneOf(address), 2u) << address;
    DWORD flags = 0;
    ASSERT_TRUE(zones_test::ReadZoneDword(HKEY_CURRENT_USER, 2, "Flags", flags));
    EXPECT_EQ(flags, 0x47u);
}

TEST_F(TrustedSitesTest, ASiteGoneBehindTheDialogsBackIsReportedAndTheListKept)
{
    Trust("*.gone.example");
    Trust("*.kept.example");
    test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
    EditorView after;
    RunEditor("", m_manager.get(), [&](HWND dialog) {
        const winlib::Bstr wide("*.gone.example");
        // Done while the dialog is open, so its list still shows a site that the zone no longer
        // has, and the removal below must fail.
        m_manager->SetZoneMapping(URLZONE_TRUSTED, wide.get(), SZM_DELETE);
        SelectRow(dialog, 0);
        Press(dialog, IDC_TRUSTED_REMOVE);
        after = Look(dialog);
    });
    const std::vector<test::SeenMessageBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kCannotTrust);
    // A failed removal keeps both the row and its selection.
    EXPECT_EQ(after.rows, (std::vector<std::string>{"*.gone.example", "*.kept.example"}));
    EXPECT_EQ(after.selected, 0);
}

// A null manager must not keep the dialog from opening: the list stays empty, and pressing Add
// ends in the same message as a rejected name.
TEST_F(TrustedSitesTest, WithoutAManagerNothingIsListedAndAddingSaysItCannot)
{
    test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
    EditorView opened;
    RunEditor("www.some.example", nullptr, [&](HWND dialog) {
        opened = Look(dialog);
        Press(dialog, IDC_TRUSTED_ADD);
    });
    EXPECT_TRUE(opened.rows.empty());
    EXPECT_FALSE(opened.removeEnabled);
    const std::vector<test::SeenMessageBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kCannotTrust);
}

} // namespace
