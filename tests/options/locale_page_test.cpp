// The Locale page in the real sheet, edited with real keys and clicks: the texts it shows,
// what Apply stores and announces, the texts it refuses, Cancel, and taking the texts from
// the language module stand-ins beside this program again.
#include "sheet_driver.h"

#include "dialogs/aw_locale_stuff.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "resources/resource.h"
#include "support/message_box_answerer.h"
#include "support/raw_registry.h"
#include "support/recording_window.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LocalePage : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        CleanSettingsTest::SetUp();
        StoreForeignTexts();
        // The texts the browser windows of this process use, as a band window would read
        // them on a reload request.
        CAWLocaleStuff::Process().Reload();
    }

    // Texts unlike the modules' English ones, so that extraction shows.
    static void StoreForeignTexts()
    {
        test::SetSettingString(HKEY_CURRENT_USER, "LCUseless", "ActiveX ist aus.");
        test::SetSettingString(HKEY_CURRENT_USER, "LCFindTitle", "suchen");
        test::SetSettingString(HKEY_CURRENT_USER, "LCSecWarnTitle", "Sicherheitswarnung");
        test::SetSettingString(HKEY_CURRENT_USER, "LCClosePrompt", "Schliessen?\n\nWirklich?");
    }

    static test::RegistryPicture Settings() { return test::PictureOfKey(HKEY_CURRENT_USER, names::kSettingsKey); }
};

std::string Stored(const char* name)
{
    return ReadStoredSettingString(name).value_or("(absent)");
}

TEST_F(LocalePage, ShowsTheTextsAndAppliesOnlyWhatDiffers)
{
    test::RegisterRecordingClass(names::kToolbarClass);
    const HWND frame = ::CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HWND band = test::CreateRecordingWindow(names::kToolbarClass, frame, WS_CHILD);
    test::ClearReceived();

    std::string secWarn, closePrompt, addFavorite;
    bool modifiedByEdit = false, modifiedAfterUndo = true, modifiedAfterApply = true;
    std::string findAfterApply;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Locale"));
        secWarn = driver.Text(IDC_LOCALE_SEC_WARN_TITLE);
        closePrompt = driver.Text(IDC_LOCALE_CLOSE_PROMPT);
        addFavorite = driver.Text(IDC_LOCALE_ADD_FAVORITE);
        driver.Type(IDC_LOCALE_FIND_TITLE, "finden");
        modifiedByEdit = driver.ApplyEnabled();
        driver.Type(IDC_LOCALE_FIND_TITLE, "suchen");
        modifiedAfterUndo = driver.ApplyEnabled();
        driver.Type(IDC_LOCALE_HOME_PAGE, "startseite");
        driver.Press(test::SheetDriver::kApply);
        findAfterApply = Stored("LCFindTitle");
        modifiedAfterApply = driver.ApplyEnabled();
        driver.Press(IDOK);
    }));
    EXPECT_EQ(secWarn, "Sicherheitswarnung");
    EXPECT_EQ(closePrompt, "Schliessen?\r\n\r\nWirklich?") << "line feeds shown as line breaks";
    EXPECT_EQ(addFavorite, "Add Favorite") << "a value not stored shows its default";
    EXPECT_TRUE(modifiedByEdit);
    EXPECT_FALSE(modifiedAfterUndo) << "changed back, the page holds no change";
    EXPECT_FALSE(modifiedAfterApply);

    EXPECT_EQ(findAfterApply, "suchen");
    EXPECT_EQ(Stored("LCHomePage"), "startseite");
    EXPECT_EQ(Stored("LCClosePrompt"), "Schliessen?\n\nWirklich?") << "stored with line feeds alone";
    EXPECT_EQ(Stored("LCAddFavorite"), "Add Favorite") << "all twelve are stored";
    EXPECT_EQ(Stored("LCVBScript"), "VBScript:");
    const std::vector<test::Received> notices = test::ReceivedBy(band, NotifyMsg());
    ASSERT_EQ(notices.size(), 1u) << "one reload request, for the one Apply that changed something";
    EXPECT_EQ(CAWLocaleStuff::Process().HomePage(), "startseite") << "this process's texts follow at once";
    EXPECT_EQ(notices[0].lParam, kNotifyReloadLocale);
    ::DestroyWindow(frame);
}

TEST_F(LocalePage, ABlankTextIsRefusedOnlyWhereTheRecognitionNeedsIt)
{
    const struct {
        int edit;
        const char* value; // the stored value afterwards; null when refused
    } cases[] = {
        {IDC_LOCALE_SEC_WARN_TITLE, nullptr},
        {IDC_LOCALE_HOME_PAGE_MSG, nullptr},
        {IDC_LOCALE_USELESS, nullptr},
        {IDC_LOCALE_FIND_TITLE, ""},
        {IDC_LOCALE_CLOSE_PROMPT, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        test::WipeSettings();
        StoreForeignTexts();
        const test::RegistryPicture before = Settings();
        test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
        bool open = false, focused = false, leftThePage = true;
        std::string page;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage("Locale"));
            driver.Type(c.edit, "");
            if (!c.value) {
                driver.Press(IDOK);
                test::WaitUntil([&] { return !answerer.Seen().empty(); });
                open = driver.IsOpen();
                page = driver.PageCaption();
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                ::GetGUIThreadInfo(::GetWindowThreadProcessId(driver.Sheet(), nullptr), &info);
                focused = info.hwndFocus == driver.Item(c.edit);
                leftThePage = driver.ShowPage("Warnings");
                driver.Press(IDCANCEL);
            } else {
                leftThePage = driver.ShowPage("Warnings");
                driver.Press(IDOK);
            }
        }));
        const std::vector<test::SeenMessageBox> seen = answerer.Seen();
        if (!c.value) {
            EXPECT_TRUE(open);
            EXPECT_EQ(page, "Locale");
            EXPECT_TRUE(focused);
            EXPECT_FALSE(leftThePage);
            ASSERT_EQ(seen.size(), 2u) << "once for OK, once for the other tab";
            for (const auto& box : seen) {
                EXPECT_EQ(box.text, "Please enter a non-blank string.");
                EXPECT_EQ(box.caption, "AdWarden");
            }
            EXPECT_EQ(Settings(), before);
        } else {
            EXPECT_TRUE(leftThePage);
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(Stored(c.edit == IDC_LOCALE_FIND_TITLE ? "LCFindTitle" : "LCClosePrompt"), c.value);
        }
    }
}

TEST_F(LocalePage, CancelLeavesTheRegistryAsItWas)
{
    const struct {
        const char* label;
        bool stored;
    } cases[] = {{"texts stored", true}, {"nothing stored: the page extracts for itself", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::WipeSettings();
        if (c.stored)
            StoreForeignTexts();
        const test::RegistryPicture before = Settings();
        std::string shownFind;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage("Locale"));
            shownFind = driver.Text(IDC_LOCALE_FIND_TITLE);
            driver.Type(IDC_LOCALE_IE_DIALOG, "browser");
            driver.Click(IDC_LOCALE_EXTRACT);
            driver.Type(IDC_LOCALE_FIND_TITLE, "finden");
            driver.Press(IDCANCEL);
            EXPECT_TRUE(test::WaitUntil([&] { return !driver.IsOpen(); }));
        }));
        EXPECT_EQ(shownFind, c.stored ? "suchen" : "Find");
        EXPECT_EQ(Settings(), before);
    }
}

TEST_F(LocalePage, ExtractAgainShowsTheModulesTexts)
{
    test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
    std::string find, useless, homePageMsg, closePrompt, edited;
    bool modified = false;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Locale"));
        driver.Type(IDC_LOCALE_HOME_PAGE, "startseite");
        driver.Click(IDC_LOCALE_EXTRACT);
        find = driver.Text(IDC_LOCALE_FIND_TITLE);
        useless = driver.Text(IDC_LOCALE_USELESS);
        homePageMsg = driver.Text(IDC_LOCALE_HOME_PAGE_MSG);
        closePrompt = driver.Text(IDC_LOCALE_CLOSE_PROMPT);
        edited = driver.Text(IDC_LOCALE_HOME_PAGE);
        modified = driver.ApplyEnabled();
        driver.Press(IDOK);
    }));
    EXPECT_TRUE(answerer.Seen().empty()) << "every text was found";
    EXPECT_EQ(find, "Find");
    EXPECT_EQ(useless, CAWLocaleStuff::DefaultText(CAWLocaleStuff::kUseless));
    EXPECT_EQ(homePageMsg, "would you like to set your home page to ");
    EXPECT_EQ(closePrompt, "The Web page you are viewing is trying to close the window.\r\n\r\nDo you want to close this window?");
    EXPECT_EQ(edited, "Home Page") << "the user's edit gives way too";
    EXPECT_TRUE(modified) << "the stored texts were others";
    EXPECT_EQ(Stored("LCFindTitle"), "Find");
    EXPECT_EQ(Stored("LCSecWarnTitle"), "Security Warning");
}

} // namespace
