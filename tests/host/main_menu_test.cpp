// The main menu as it opens under each set of facts: menu 211 from the resources, changed
// by the plan, read back item by item.
#include "host/main_menu.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "32777 - 32776* ..." : command ids in order, "-" for a separator, "*" after a greyed one.
std::string Shape(const MainMenuFacts& facts)
{
    // Loaded anew for each call, because applying the plan changes the menu in place. The popup at
    // position 0 belongs to this menu and is destroyed with it, so menu is valid only while
    // resource lives.
    winlib::OwnedMenu resource(::LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    const HMENU menu = ::GetSubMenu(resource.get(), 0);
    ApplyMainMenuPlan(menu, PlanMainMenu(facts), false);
    std::string shape;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (!shape.empty())
            shape += ' ';
        const UINT id = ::GetMenuItemID(menu, i);
        // Asked by position, since separators have no command id of their own to be found by.
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            shape += '-';
            continue;
        }
        shape += std::to_string(id);
        if (state & MF_GRAYED)
            shape += '*';
    }
    return shape;
}

// Finds the item by its command id, at whatever position the plan left it. An item that the plan
// removed gives an empty string.
std::string TextOf(const MainMenuFacts& facts, UINT command)
{
    winlib::OwnedMenu resource(::LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    const HMENU menu = ::GetSubMenu(resource.get(), 0);
    ApplyMainMenuPlan(menu, PlanMainMenu(facts), false);
    char text[128] = "";
    ::GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

// With both defaults true, the last popup and uninstall items are not greyed, so a case that sets
// restrictions shows their effect alone.
MainMenuFacts Facts(DWORD restrictions, bool lastPopup = true, bool uninstall = true)
{
    MainMenuFacts facts;
    facts.restrictions = restrictions;
    facts.lastPopupStored = lastPopup;
    facts.uninstallRegistered = uninstall;
    return facts;
}

// Compare single bits with their combinations: 0x100 takes 32781 and 0x200 takes 32780, and each
// leaves the other item with the group's separator. Both together empty the group, and one
// separator goes with it, so two never stand side by side. 0x80000 works the other way round and
// adds item 32921.
TEST(MainMenu, RestrictionsRemoveItemsWithTheirSeparators)
{
    struct Case {
        DWORD restrictions;
        const char* shape;
    };
    const Case cases[] = {
        {0, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        {0x1 | 0x20 | 0x4, "32781 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        {0x4, "32777 - 32776 - 32781 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        // Support, update check gone and no configuration item: the group's separator goes.
        {0x40 | 0x80, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32918 32775 - 32784"},
        // With the configuration item the group keeps its separator.
        {0x40 | 0x80 | 0x80000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32921 - 32918 32775 - 32784"},
        {0x80000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32915 32920 32921 - 32918 32775 - 32784"},
        {0x100, "32777 - 32776 - 32782 32783 - 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        {0x100 | 0x200, "32777 - 32776 - 32782 32783 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        {0x200, "32777 - 32776 - 32782 32783 - 32781 - 32917 32916 - 32915 32920 - 32918 32775 - 32784"},
        {0x8000 | 0x10000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32915 32920 - 32918 32775 - 32784"},
        {0x10000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 - 32915 32920 - 32918 32775 - 32784"},
        {0x40000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32915 32920 - 32775 - 32784"},
        // The uninstall item goes with the separator above it.
        {0x20000, "32777 - 32776 - 32782 32783 - 32781 32780 - 32917 32916 - 32915 32920 - 32918 32775"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrictions);
        EXPECT_EQ(Shape(Facts(c.restrictions)), c.shape);
    }
}

TEST(MainMenu, GreyedByTheState)
{
    MainMenuFacts disabled = Facts(0);
    disabled.disabled = true;
    EXPECT_EQ(Shape(disabled),
              "32777 - 32776* - 32782* 32783* - 32781* 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784");
    EXPECT_EQ(TextOf(disabled, ID_DISABLE), "&Enable Adwarden");
    EXPECT_EQ(TextOf(Facts(0), ID_DISABLE), "&Disable AdWarden");

    MainMenuFacts options = Facts(0);
    options.optionsOpen = true;
    EXPECT_EQ(Shape(options).substr(0, 6), "32777*");

    // No last popup: its item is greyed. No uninstall command: so is uninstall.
    EXPECT_EQ(Shape(Facts(0, false, false)),
              "32777 - 32776 - 32782 32783 - 32781* 32780 - 32917 32916 - 32915 32920 - 32918 32775 - 32784*");
}

TEST(MainMenu, WebSiteItemNamesTheConfiguredSite)
{
    MainMenuFacts named = Facts(0);
    named.webSiteName = "Example Site";
    EXPECT_EQ(TextOf(named, ID_WEB_SITE), "&Go to Example Site");
    // The restriction wins over a configured name: the item is gone although webSiteName is still
    // set.
    named.restrictions = 0x8000;
    EXPECT_EQ(Shape(named).find("32917"), std::string::npos);
}

} // namespace
