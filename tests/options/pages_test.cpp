// The pages one by one, run in the real sheet with real clicks: the boxes over parts of a
// mask, the sounds, and the lists edited through the new-site dialog.
#include "sheet_driver.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "resources/resource.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"
#include "support/keyboard_input.h"
#include "support/mouse_input.h"
#include "support/window_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OptionsPages : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        CleanListsTest::SetUp();
        CreateSiteLists();
    }
    void TearDown() override
    {
        DestroySiteLists();
        CleanListsTest::TearDown();
    }
};

constexpr int kWarnBackgroundSounds = 10012 + 3000;
constexpr int kWarnScripts = 10000 + 3000;
constexpr int kButtonScripts = 10000 + 2000;
constexpr int kButtonImages = 10004 + 2000;
constexpr int kButtonClearCache = 10060 + 2000;

TEST_F(OptionsPages, WarningsSelectionsKeepTheHigherBitsAndTheFixedOnes)
{
    const struct {
        const char* label;
        DWORD stored;
        int button;
        DWORD expected;
    } cases[] = {
        {"select none", 0xABCD7FF8, IDC_WARNINGS_SELECT_NONE, 0xABCD0010},
        {"select all", 0xABCD0000, IDC_WARNINGS_SELECT_ALL, 0xABCD7FEF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::WipeSettings();
        test::SetSettingDword(HKEY_CURRENT_USER, "Warnings", c.stored);
        test::SetSettingDword(HKEY_LOCAL_MACHINE, "WarnBlock", 0x10);
        bool fixedBoxDisabled = false, scriptsChecked = false;
        std::string scriptsText;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage("Warnings"));
            fixedBoxDisabled = !driver.Enabled(kWarnBackgroundSounds);
            scriptsText = driver.Text(kWarnScripts);
            driver.Click(c.button);
            scriptsChecked = driver.Checked(kWarnScripts);
            driver.Press(IDOK);
        }));
        EXPECT_TRUE(fixedBoxDisabled);
        EXPECT_EQ(scriptsText, "Warn me about scripts.");
        EXPECT_EQ(scriptsChecked, c.button == IDC_WARNINGS_SELECT_ALL);
        EXPECT_EQ(ReadSettingDword("Warnings", 0), c.expected);
    }
}

TEST_F(OptionsPages, EachButtonPageChangesOnlyItsOwnButtons)
{
    // All actions, scripts and popups shown; images fixed by the administrator.
    const DWORD stored = 0x31F000 | 0x1 | 0x20000;
    const struct {
        const char* page;
        int click;
        DWORD expected;
    } cases[] = {
        {"Setting buttons", IDC_BUTTONS_SELECT_NONE, 0x31F000},
        {"Setting buttons", IDC_SETTING_BUTTONS_SELECT_ALL, 0x31F000 | (0xE0FFF & ~0x2u)},
        {"Action buttons", kButtonClearCache, 0x31E000 | 0x1 | 0x20000},
        {"Action buttons", IDC_BUTTONS_SELECT_NONE, 0x1 | 0x20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.click));
        test::WipeSettings();
        test::SetSettingDword(HKEY_CURRENT_USER, "Buttons", stored);
        test::SetSettingDword(HKEY_CURRENT_USER, "FeatureBlock", 0x2);
        bool pictured = false, imagesDisabled = false;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage(c.page));
            const int first = c.page == std::string("Setting buttons") ? kButtonScripts : kButtonClearCache;
            pictured = ::SendMessageA(driver.Item(first + 1), STM_GETICON, 0, 0) != 0;
            imagesDisabled = c.page != std::string("Setting buttons") || !driver.Enabled(kButtonImages);
            driver.Click(c.click);
            driver.Press(IDOK);
        }));
        EXPECT_TRUE(pictured) << "each box shows its button's picture";
        EXPECT_TRUE(imagesDisabled);
        EXPECT_EQ(ReadSettingDword("Buttons", 0), c.expected);
    }
}

// A file the sound page accepts: it only needs to be there.
std::string MakeSoundFile(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    test::WriteBytes(path, "RIFF");
    return path;
}

TEST_F(OptionsPages, AClearedSoundIsStoredAsEmptyText)
{
    const std::string blocked = MakeSoundFile("options_blocked.wav");
    test::SetSettingString(HKEY_CURRENT_USER, "SupressedSoundFile", blocked);
    bool playable = false, playableAfterClear = true;
    std::string shown;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Sounds"));
        shown = driver.Text(IDC_SOUNDS_BLOCKED_FILE);
        playable = driver.Enabled(IDC_SOUNDS_BLOCKED_PLAY) && driver.Enabled(IDC_SOUNDS_BLOCKED_CLEAR);
        driver.Click(IDC_SOUNDS_BLOCKED_CLEAR);
        playableAfterClear = driver.Enabled(IDC_SOUNDS_BLOCKED_PLAY);
        driver.Press(IDOK);
    }));
    EXPECT_EQ(shown, blocked);
    EXPECT_TRUE(playable);
    EXPECT_FALSE(playableAfterClear);
    const auto stored = test::RawQuery(HKEY_CURRENT_USER, "SupressedSoundFile");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(ReadStoredSettingString("SupressedSoundFile"), std::string()) << "empty, not the default marker";
    EXPECT_EQ(ReadStoredSettingString("AllowedSoundFile"), std::string());
    test::RemoveFile(blocked);
}

TEST_F(OptionsPages, ASoundFileThatIsGoneIsRefusedOnApply)
{
    const std::string allowed = MakeSoundFile("options_allowed.wav");
    test::SetSettingString(HKEY_CURRENT_USER, "AllowedSoundFile", allowed);
    test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
    bool open = false, focused = false;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Sounds"));
        test::RemoveFile(allowed);
        driver.Press(IDOK);
        test::WaitUntil([&] { return !answerer.Seen().empty(); });
        open = driver.IsOpen();
        const DWORD thread = ::GetWindowThreadProcessId(driver.Sheet(), nullptr);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(thread, &info);
        focused = info.hwndFocus == driver.Item(IDC_SOUNDS_ALLOWED_FILE);
        driver.Press(IDCANCEL);
    }));
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    const std::vector<test::SeenMessageBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Sound file " + allowed + " does not exist!");
    EXPECT_EQ(ReadStoredSettingString("AllowedSoundFile"), allowed);
}

// The entry dialog of that title the page opens, once it is up.
HWND WaitForEntryDialog(const char* title)
{
    HWND dialog = nullptr;
    test::WaitUntil([&] {
        dialog = ::FindWindowA(nullptr, title);
        return dialog && ::IsWindowVisible(dialog);
    });
    return dialog;
}

// A new entry typed into the page's entry dialog (the new-site dialog unless named).
void EnterNewSite(test::SheetDriver& driver, int newButton, const char* site,
                  const char* title = "Enter new page, server or domain", int edit = IDC_NEW_SITE_URL)
{
    driver.Click(newButton);
    const HWND dialog = WaitForEntryDialog(title);
    ASSERT_TRUE(dialog);
    test::SheetDriver inDialog(dialog);
    ::SetForegroundWindow(dialog);
    test::ClickCentre(::GetDlgItem(dialog, edit));
    test::TypeText(site);
    test::WaitUntil([&] { return test::WindowText(::GetDlgItem(dialog, edit)) == site; });
    inDialog.Press(IDOK);
    test::WaitUntil([&] { return !::IsWindow(dialog); });
}

std::vector<std::string> Lines(HWND box)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(::SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        ::SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

TEST_F(OptionsPages, ListsAreEditedOnCopiesThatApplyReplacesTheListsWith)
{
    int index = -1;
    ProcessSiteList(SiteListKind::Allow)->AddAndSave("www.first.example", kCategoryAutomatic, index);
    test::MessageBoxAnswerer answerer(IDYES, "AdWarden");
    std::vector<std::string> allowAfterNew, allowAfterBlock, blockAfterBlock;
    bool editWithoutSelection = true, deleteEnabled = false;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Allow and block lists"));
        editWithoutSelection = driver.Enabled(IDC_LISTS_ALLOW_EDIT);
        deleteEnabled = driver.Enabled(IDC_LISTS_ALLOW_DELETE);
        EnterNewSite(driver, IDC_LISTS_ALLOW_NEW, "www.second.example");
        allowAfterNew = Lines(driver.Item(IDC_LISTS_ALLOW));
        // On the allow list already: the question is answered Yes, so it moves.
        EnterNewSite(driver, IDC_LISTS_BLOCK_NEW, "www.second.example");
        allowAfterBlock = Lines(driver.Item(IDC_LISTS_ALLOW));
        blockAfterBlock = Lines(driver.Item(IDC_LISTS_BLOCK));
        driver.Press(IDOK);
    }));
    EXPECT_FALSE(editWithoutSelection);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(allowAfterNew, (std::vector<std::string>{"www.first.example", "www.second.example"}));
    EXPECT_EQ(allowAfterBlock, (std::vector<std::string>{"www.first.example"}));
    EXPECT_EQ(blockAfterBlock, (std::vector<std::string>{"www.second.example"}));
    const std::vector<test::SeenMessageBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text,
              "This page, server, or domain is already on your allow list. Do you want to remove it from there?");

    EXPECT_EQ(ProcessSiteList(SiteListKind::Allow)->Entries(ListSection::Popup),
              (std::vector<std::string>{"www.first.example"}));
    EXPECT_EQ(ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup),
              (std::vector<std::string>{"www.second.example"}));
    const std::string blockFile = test::ReadBytes(test::DataFile("Exclude.npp"));
    EXPECT_NE(blockFile.find("www.second.example"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")).find("www.second.example"), std::string::npos);
}

TEST_F(OptionsPages, CancelLeavesTheListsAndTheirFilesAlone)
{
    int index = -1;
    ProcessSiteList(SiteListKind::Allow)->AddAndSave("www.first.example", kCategoryAutomatic, index);
    const std::string allowFile = test::ReadBytes(test::DataFile("Allow.npp"));
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Allow and block lists"));
        EnterNewSite(driver, IDC_LISTS_ALLOW_NEW, "www.second.example");
        test::ClickCentre(driver.Item(IDC_LISTS_ALLOW));
        driver.Click(IDC_LISTS_TO_BLOCK);
        driver.Press(IDCANCEL);
    }));
    EXPECT_EQ(ProcessSiteList(SiteListKind::Allow)->Entries(ListSection::Popup),
              (std::vector<std::string>{"www.first.example"}));
    EXPECT_TRUE(ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup).empty());
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), allowFile);
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "<missing>");
}

// The same page over the publishers: only their sections, the publisher dialog, and the
// guard's two switches written on apply. (The typing helper sends unshifted keys only.)
TEST_F(OptionsPages, RAzadePageEditsThePublishersAndTheGuardSwitches)
{
    int index = -1;
    ProcessSiteList(SiteListKind::Allow)->AddAndSave("www.first.example", kCategoryAutomatic, index);
    ProcessSiteList(SiteListKind::Allow)->AddAndSave("Good Soft", kCategorySoftwareDownload, index);
    std::vector<std::string> allowShown, blockShown;
    bool enabledBefore = false, askBefore = false;
    std::vector<std::string> blockTips;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("RAzade"));
        for (int id : {IDC_LISTS_BLOCK_NEW, IDC_LISTS_BLOCK_EDIT, IDC_LISTS_BLOCK_DELETE, IDC_LISTS_TO_ALLOW})
            blockTips.push_back(test::ToolTipTextOf(driver.Item(id)));
        allowShown = Lines(driver.Item(IDC_LISTS_ALLOW));
        enabledBefore = driver.Checked(IDC_RAZADE_ENABLED);
        askBefore = driver.Checked(IDC_RAZADE_ASK_TRANSMIT);
        EnterNewSite(driver, IDC_LISTS_BLOCK_NEW, "evil corp, inc.", "Enter a new publisher",
                     IDC_NEW_PUBLISHER_NAME);
        blockShown = Lines(driver.Item(IDC_LISTS_BLOCK));
        driver.Click(IDC_RAZADE_ENABLED);
        driver.Press(IDOK);
    }));
    EXPECT_EQ(allowShown, (std::vector<std::string>{"Good Soft"}));
    EXPECT_TRUE(enabledBefore);
    EXPECT_TRUE(askBefore);
    EXPECT_EQ(blockShown, (std::vector<std::string>{"evil corp, inc."}));
    EXPECT_EQ(ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Publisher),
              (std::vector<std::string>{"evil corp, inc."}));
    EXPECT_TRUE(ProcessSiteList(SiteListKind::Block)->Entries(ListSection::Popup).empty());
    EXPECT_EQ(ProcessSiteList(SiteListKind::Allow)->Entries(ListSection::Popup),
              (std::vector<std::string>{"www.first.example"}));
    EXPECT_NE(test::ReadBytes(test::DataFile("Exclude.npp")).find("evil corp, inc."), std::string::npos);
    EXPECT_FALSE(ReadSetting(setting::RAzadeEnabled));
    EXPECT_TRUE(ReadSetting(setting::AskXgXMit));
    EXPECT_EQ(blockTips, (std::vector<std::string>{
                             "Add a publisher whose software is always refused.",
                             "Change the name of the selected publisher.",
                             "Remove the selected publisher from this list.",
                             "Move the selected publisher to the list of publishers you are not asked about.",
                         }));
}

TEST_F(OptionsPages, ExitPageStoresItsItemsAndQuestionBesideTheOtherBits)
{
    const struct {
        const char* label;
        DWORD stored;
        std::vector<int> clicks;
        const char* wait; // typed into the wait field when not null
        DWORD expected;
        DWORD expectedWait;
    } cases[] = {
        // Files and "ask" stored; cookies and the log added, asking turned off: the wait
        // field is greyed and the stored wait stays, whatever it is.
        {"just clear", 0xABCD0108, {IDC_DELETE_COOKIES, IDC_CLEAR_POPUP_LOG, IDC_EXIT_JUST_CLEAR}, nullptr,
         0xABCD0301, 2},
        {"ask", 0x00000000, {IDC_EXIT_ASK, IDC_CLEAR_HISTORY, IDC_CLEAR_ANNOYANCE_COUNT}, "30", 0x0000080C, 30},
        {"shortest wait", 0x3F0F, {IDC_DELETE_FILES, IDC_CLEAR_RECENT_DOCUMENTS}, "5", 0x1E0F, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::WipeSettings();
        test::SetSettingDword(HKEY_CURRENT_USER, "ExitCacheLogPrefs", c.stored);
        test::SetSettingDword(HKEY_CURRENT_USER, "ExitWaitTime", 2);
        std::string waitShown;
        bool waitEnabled = false, waitEnabledAfter = false;
        bool filesShown = false, askShown = false, justClearAfter = false;
        bool exceptionsEnabled = false, exceptionsEnabledAfter = false;
        test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage("Exit"));
            waitShown = driver.Text(IDC_EXIT_WAIT);
            waitEnabled = driver.Enabled(IDC_EXIT_WAIT);
            filesShown = driver.Checked(IDC_DELETE_FILES);
            askShown = driver.Checked(IDC_EXIT_ASK);
            exceptionsEnabled = driver.Enabled(IDC_COOKIE_EXCEPTIONS);
            for (int id : c.clicks)
                driver.Click(id);
            waitEnabledAfter = driver.Enabled(IDC_EXIT_WAIT);
            exceptionsEnabledAfter = driver.Enabled(IDC_COOKIE_EXCEPTIONS);
            justClearAfter = driver.Checked(IDC_EXIT_JUST_CLEAR);
            if (c.wait)
                driver.Type(IDC_EXIT_WAIT, c.wait);
            driver.Press(IDOK);
        }));
        for (const test::SeenMessageBox& box : answerer.Seen())
            ADD_FAILURE() << "refused: " << box.text;
        EXPECT_EQ(waitShown, "2");
        EXPECT_EQ(waitEnabled, (c.stored & 0x8) != 0);
        EXPECT_EQ(filesShown, (c.stored & 0x100) != 0);
        EXPECT_EQ(askShown, (c.stored & 0x8) != 0);
        EXPECT_EQ(waitEnabledAfter, (c.expected & 0x8) != 0);
        EXPECT_EQ(exceptionsEnabled, (c.stored & 0x200) != 0) << "the exceptions follow Delete cookies";
        EXPECT_EQ(exceptionsEnabledAfter, (c.expected & 0x200) != 0);
        EXPECT_EQ(justClearAfter, (c.expected & 0x8) == 0) << "the two choices exclude each other";
        EXPECT_EQ(ReadSettingDword("ExitCacheLogPrefs", 0), c.expected);
        EXPECT_EQ(ReadSettingDword("ExitWaitTime", 0), c.expectedWait);
    }
}

TEST_F(OptionsPages, ExitPageRefusesAWaitOutsideFiveToThirty)
{
    for (const char* wait : {"4", "31", ""}) {
        SCOPED_TRACE(std::string("\"") + wait + "\"");
        test::WipeSettings();
        test::SetSettingDword(HKEY_CURRENT_USER, "ExitCacheLogPrefs", 0x0108);
        test::SetSettingDword(HKEY_CURRENT_USER, "ExitWaitTime", 15);
        test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
        bool openAfterOk = false;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage("Exit"));
            driver.Click(IDC_DELETE_COOKIES);
            driver.Type(IDC_EXIT_WAIT, wait);
            driver.Press(IDOK);
            test::WaitUntil([&] { return !answerer.Seen().empty(); });
            openAfterOk = driver.IsOpen() && driver.PageCaption() == "Exit";
            driver.Press(IDCANCEL);
        }));
        EXPECT_TRUE(openAfterOk);
        const std::vector<test::SeenMessageBox> seen = answerer.Seen();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().text, "Please enter a number between 5 and 30.");
        EXPECT_EQ(seen.front().caption, "AdWarden");
        EXPECT_EQ(ReadSettingDword("ExitCacheLogPrefs", 0), 0x0108u) << "nothing stored";
        EXPECT_EQ(ReadSettingDword("ExitWaitTime", 0), 15u);
    }
}

} // namespace
