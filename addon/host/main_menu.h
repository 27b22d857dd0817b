// The main menu's rules: which items an administrator's restrictions remove, which are
// greyed, and which texts change, as a function of the facts at the moment it opens.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct MainMenuFacts {
    bool disabled = false;            // "Disabled"
    bool optionsOpen = false;         // "OptionsWindow" names an open sheet
    bool lastPopupStored = false;
    DWORD restrictions = 0;           // HKCU OR HKLM
    std::string webSiteName;          // "DisplayWebSite"; empty when none is configured
    bool uninstallRegistered = false;
};

struct MainMenuChange {
    enum Kind { Grey, Text, Remove, RemoveWithSeparator, RemoveLastSeparator };
    Kind kind;
    UINT command;      // 0 for RemoveLastSeparator
    std::string text;  // Text only
    bool operator==(const MainMenuChange& other) const
    {
        return kind == other.kind && command == other.command && text == other.text;
    }
};

// The changes in the order they are made; texts are the string table's.
std::vector<MainMenuChange> PlanMainMenu(const MainMenuFacts& facts);

// Makes the changes on the popup menu. A removed item "with separator" takes the separator
// right after it along; texts change by ModifyMenu on the 95 family (oldMenus), else by
// SetMenuItemInfo.
void ApplyMainMenuPlan(HMENU menu, const std::vector<MainMenuChange>& plan, bool oldMenus);
