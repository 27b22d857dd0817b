// The options sheet as a whole, run for real and used with real clicks and keys: its
// pages, its single instance, Cancel and the refusals of fields it cannot store.
#include "sheet_driver.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "options/adwarden_prop_sheet.h"
#include "popup/lists/site_lists.h"
#include "resources/resource.h"
#include "support/clean_lists.h"
#include "support/message_box_answerer.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"
#include "support/window_thread.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <chrono>

#include <string>
#include <vector>

namespace {

class OptionsSheet : public test::CleanListsTest {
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

    // Settings unlike the defaults, so that a page that writes what it shows would be seen.
    static void StoreSettings()
    {
        test::SetSettingDword(HKEY_CURRENT_USER, "AllowSecure", 1);
        test::SetSettingDword(HKEY_CURRENT_USER, "CloseWaitTime", 0);
        test::SetSettingDword(HKEY_CURRENT_USER, "CloseScrAndFav", 0x1FF);
        test::SetSettingDword(HKEY_CURRENT_USER, "AllowPopupNavigation", 2);
        test::SetSettingDword(HKEY_CURRENT_USER, "ShowText", 1);
        test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 40);
        test::SetSettingDword(HKEY_CURRENT_USER, "ViewSourcePrefs", 0x10F);
        test::SetSettingDword(HKEY_CURRENT_USER, "Warnings", 0xFFFF7FF8);
        test::SetSettingDword(HKEY_CURRENT_USER, "Buttons", 0x31F001);
        test::SetSettingString(HKEY_CURRENT_USER, "SupressedSoundFile", "xz");
    }

    static test::RegistryPicture Settings() { return test::PictureOfKey(HKEY_CURRENT_USER, names::kSettingsKey); }
};

TEST_F(OptionsSheet, ShowsItsPagesWhileOptionsWindowNamesIt)
{
    // A value left by a sheet that is gone does not keep the sheet from opening.
    const HWND gone = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(gone);
    test::SetSettingDword(HKEY_CURRENT_USER, "OptionsWindow", HandleToUlong(gone));

    std::vector<std::string> tabs;
    HWND named = nullptr;
    HWND sheet = nullptr;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        sheet = driver.Sheet();
        tabs = driver.TabCaptions();
        named = ReadWindowSetting(setting::OptionsWindow);
        driver.Press(IDCANCEL);
    }));
    EXPECT_EQ(tabs, (std::vector<std::string>{"Look and feel", "Allow and block lists", "Sounds", "Popups",
                                              "Warnings", "Exit", "RAzade", "Locale", "Setting buttons", "Action buttons"}));
    EXPECT_EQ(named, sheet);
    EXPECT_FALSE(test::RawQuery(HKEY_CURRENT_USER, "OptionsWindow")) << "gone with the sheet";
}

TEST_F(OptionsSheet, CancelLeavesTheRegistryAsItWas)
{
    StoreSettings();
    const test::RegistryPicture before = Settings();
    bool applyOffered = false;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Popups"));
        driver.Click(IDC_GENERAL_ALLOW_SECURE);
        driver.Click(IDC_GENERAL_CLOSE_ALERT);
        driver.Type(IDC_GENERAL_WAIT, "2000");
        ASSERT_TRUE(driver.ShowPage("Look and feel"));
        driver.Click(IDC_LOOK_SHOW_TEXT);
        driver.Click(IDC_LOOK_REFRESH_NEVER);
        driver.Type(IDC_LOOK_LOG_COUNT, "100");
        ASSERT_TRUE(driver.ShowPage("Warnings"));
        driver.Click(IDC_WARNINGS_SELECT_NONE);
        ASSERT_TRUE(driver.ShowPage("Setting buttons"));
        driver.Click(IDC_SETTING_BUTTONS_SELECT_ALL);
        ASSERT_TRUE(driver.ShowPage("Sounds"));
        ASSERT_TRUE(driver.ShowPage("Action buttons"));
        driver.Click(IDC_BUTTONS_SELECT_NONE);
        applyOffered = driver.ApplyEnabled();
        driver.Press(IDCANCEL);
        EXPECT_TRUE(test::WaitUntil([&] { return !driver.IsOpen(); }));
    }));
    EXPECT_TRUE(applyOffered) << "the pages told the sheet of their changes";
    EXPECT_EQ(Settings(), before);
}

TEST_F(OptionsSheet, ApplyAndOkWriteWhatThePagesHold)
{
    StoreSettings();
    bool applyOfferedAfterApply = true;
    DWORD waitAfterApply = 0;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        ASSERT_TRUE(driver.ShowPage("Popups"));
        EXPECT_EQ(driver.Text(IDC_GENERAL_WAIT), "0") << "the stored wait, not the 10 ms it stands for";
        EXPECT_FALSE(driver.Checked(IDC_GENERAL_NAVIGATION_BLOCKED) || driver.Checked(IDC_GENERAL_NAVIGATION_ALLOWED))
            << "a navigation value past the two choices checks neither";
        driver.Click(IDC_GENERAL_ALLOW_SECURE);
        driver.Click(IDC_GENERAL_CLOSE_ALERT);
        driver.Type(IDC_GENERAL_WAIT, "2500");
        driver.Press(test::SheetDriver::kApply);
        waitAfterApply = ReadSettingDword("CloseWaitTime", 0);
        applyOfferedAfterApply = driver.ApplyEnabled();
        ASSERT_TRUE(driver.ShowPage("Look and feel"));
        driver.Click(IDC_LOOK_SHOW_SLIDER);
        driver.Click(IDC_LOOK_ASK_VIEW_SOURCE);
        driver.Click(IDC_LOOK_FULL_SCREEN_NOTHING);
        driver.Type(IDC_LOOK_LOG_COUNT, "7");
        driver.Press(IDOK);
        EXPECT_TRUE(test::WaitUntil([&] { return !driver.IsOpen(); }));
    }));
    EXPECT_EQ(waitAfterApply, 2500u) << "Apply writes while the sheet stays";
    EXPECT_FALSE(applyOfferedAfterApply);
    EXPECT_EQ(ReadSettingDword("AllowSecure", 9), 0u);
    EXPECT_EQ(ReadSettingDword("CloseScrAndFav", 0), 0x1FDu) << "bit 0x100 belongs to no box and stays";
    EXPECT_EQ(ReadSettingDword("AllowPopupNavigation", 0), 2u) << "no choice made, nothing written";
    EXPECT_EQ(ReadSettingDword("ShowSlider", 9), 0u);
    EXPECT_EQ(ReadSettingDword("ShowText", 9), 1u);
    EXPECT_EQ(ReadSettingDword("ViewSourcePrefs", 0), 0x107u) << "asking again clears 0x8";
    EXPECT_EQ(ReadSettingDword("AskFS", 9), 0u);
    EXPECT_EQ(ReadSettingDword("LogFileCount", 0), 7u);
    EXPECT_EQ(ReadSettingDword("Warnings", 0), 0xFFFF7FF8u) << "a page never opened writes nothing";
}

TEST_F(OptionsSheet, RefusedNumbersKeepThePageWithTheirMessage)
{
    const struct {
        const char* page;
        int edit;
        const char* text;
        const char* message;
    } cases[] = {
        {"Popups", IDC_GENERAL_WAIT, "25001", "Please enter a number from 0 to 25000."},
        {"Popups", IDC_GENERAL_WAIT, "", "Please enter a number from 0 to 25000."},
        {"Look and feel", IDC_LOOK_LOG_COUNT, "501", "Please enter a number between 0 and 500."},
        {"Look and feel", IDC_LOOK_LOG_COUNT, "", "Please enter a number between 0 and 500."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " \"" + c.text + "\"");
        test::WipeSettings();
        StoreSettings();
        const test::RegistryPicture before = Settings();
        test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
        bool openAfterOk = false, leftThePage = true;
        std::string pageAfterOk;
        ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
            ASSERT_TRUE(driver.ShowPage(c.page));
            driver.Type(c.edit, c.text);
            driver.Press(IDOK);
            test::WaitUntil([&] { return !answerer.Seen().empty(); });
            openAfterOk = driver.IsOpen();
            pageAfterOk = driver.PageCaption();
            leftThePage = driver.ShowPage("Warnings");
            driver.Press(IDCANCEL);
        }));
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(pageAfterOk, c.page);
        EXPECT_FALSE(leftThePage);
        const std::vector<test::SeenMessageBox> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 2u) << "once for OK, once for the other tab";
        for (const auto& box : seen) {
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.caption, "AdWarden");
        }
        EXPECT_EQ(Settings(), before);
    }
}

TEST_F(OptionsSheet, ASecondOpenBringsTheFirstSheetToTheFront)
{
    bool secondRan = true;
    bool sheetInFront = false;
    int sheets = 0;
    ASSERT_TRUE(test::RunOptionsSheet([&](test::SheetDriver& driver) {
        const HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 300,
                                             200, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(other);
        test::WaitUntil([&] { return ::GetForegroundWindow() == other; });
        // A second sheet would run modally on its thread: it is found and cancelled.
        bool opened = false;
        secondRan = !test::FinishesWithin([&] { opened = CAdwardenPropSheet::Open(other); },
                                          std::chrono::seconds(5)) || opened;
        sheetInFront = test::WaitUntil([&] { return ::GetForegroundWindow() == driver.Sheet(); });
        for (HWND w = ::FindWindowA("#32770", "AdWarden Options"); w;
             w = ::FindWindowExA(nullptr, w, "#32770", "AdWarden Options")) {
            ++sheets;
            if (w != driver.Sheet())
                ::PostMessageA(w, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
        ::DestroyWindow(other);
        driver.Press(IDCANCEL);
    }));
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(sheetInFront);
    EXPECT_EQ(sheets, 1);
}

} // namespace
