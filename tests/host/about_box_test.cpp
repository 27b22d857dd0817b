// The About box: the version of the module, the count line for the stored counts, and
// texts that fit their controls even at the largest counts.
#include "support/caption_fit.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/module_version.h"
#include "host/about_box.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AboutBoxLook {
    bool shown = false;
    std::string caption;
    std::string version;
    std::string count;
    std::string overflow; // every text that does not fit, one per line
};

// Opens the box as the menu command does, reads it and presses OK.
AboutBoxLook ShowAndRead()
{
    AboutBoxLook look;
    test::ModalWatcher watcher([] { return test::FindOwnedDialog(nullptr); }, [&](HWND box) {
        look.caption = test::WindowText(box);
        look.version = test::WindowText(::GetDlgItem(box, IDC_ABOUT_VERSION));
        look.count = test::WindowText(::GetDlgItem(box, IDC_ABOUT_COUNT));
        for (const int id : {IDC_ABOUT_NAME, IDC_ABOUT_VERSION, IDC_ABOUT_CREDITS, IDC_ABOUT_COUNT}) {
            const std::string overflow = test::CaptionOverflow(::GetDlgItem(box, id));
            if (!overflow.empty())
                look.overflow += overflow + "\n";
        }
        const std::string ok = test::CaptionOverflow(::GetDlgItem(box, IDOK), 8);
        if (!ok.empty())
            look.overflow += ok + "\n";
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    ShowAboutBox(nullptr);
    watcher.Join();
    look.shown = watcher.Found();
    return look;
}

class AboutBox : public test::CleanSettingsTest {};

TEST_F(AboutBox, CountLineFollowsTheStoredCounts)
{
    const struct {
        const char* label;
        bool store;
        DWORD blocked;
        DWORD annoyances;
        const char* line;
    } cases[] = {
        {"nothing counted yet", false, 0, 0, "AdWarden has blocked a total of 0 popups."},
        {"popups only", true, 1234, 0, "AdWarden has blocked a total of 1234 popups."},
        {"popups and annoyances", true, 17, 3, "AdWarden has blocked 17 popups\r\n and 3 other annoying behaviors."},
        {"annoyances only", true, 0, 5, "AdWarden has blocked 0 popups\r\n and 5 other annoying behaviors."},
        {"largest counts", true, 0xFFFFFFFF, 0xFFFFFFFF,
         "AdWarden has blocked 4294967295 popups\r\n and 4294967295 other annoying behaviors."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::WipeSettings();
        if (c.store) {
            test::SetSettingDword(HKEY_CURRENT_USER, "BlockedCount", c.blocked);
            test::SetSettingDword(HKEY_CURRENT_USER, "AnnoyanceCount", c.annoyances);
        }
        const AboutBoxLook look = ShowAndRead();
        ASSERT_TRUE(look.shown);
        EXPECT_EQ(look.count, c.line);
        EXPECT_EQ(look.overflow, "");
    }
}

TEST_F(AboutBox, ShowsTheModuleVersion)
{
    const AboutBoxLook look = ShowAndRead();
    ASSERT_TRUE(look.shown);
    EXPECT_EQ(look.caption, "About AdWarden");
    EXPECT_EQ(look.version, "Version 2, 0, 1, 12");
}

// The version comes from the module's own resource, in the test program as in the DLL.
TEST(ModuleVersion, IsTheFileVersionOfTheModule)
{
    EXPECT_EQ(ModuleFileVersion(), "2, 0, 1, 12");
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dll(self);
    dll.resize(dll.find_last_of('\\') + 1);
    EXPECT_EQ(FileVersionOf(dll + "..\\..\\addon\\Adwarden.dll"), "2, 0, 1, 12");
    EXPECT_EQ(FileVersionOf("C:\\no such folder\\none.dll"), "");
}

} // namespace
