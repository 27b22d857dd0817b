/*
 * Adapts the main menu in two stages: PlanMainMenu turns the facts into an ordered list of changes
 * without touching a menu, and ApplyMainMenuPlan carries them out on a menu handle. Changes name
 * items by command id, so one removal does not upset the next. Order still matters where a
 * separator goes, because it is looked for directly behind the item being removed.
 */
#include "host/main_menu.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

namespace {

class PlanBuilder {
public:
    void Grey(UINT command) { m_plan.push_back({MainMenuChange::Grey, command, {}}); }
    void Text(UINT command, std::string text) { m_plan.push_back({MainMenuChange::Text, command, std::move(text)}); }
    void Remove(UINT command, bool withSeparator)
    {
        m_plan.push_back({withSeparator ? MainMenuChange::RemoveWithSeparator : MainMenuChange::Remove, command, {}});
    }
    void RemoveLastSeparator() { m_plan.push_back({MainMenuChange::RemoveLastSeparator, 0, {}}); }
    std::vector<MainMenuChange> Take() { return std::move(m_plan); }

private:
    std::vector<MainMenuChange> m_plan;
};

// Returns -1 for an absent command. The position is needed because a separator can only be found
// by its place next to the item.
int FindPosition(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (::GetMenuItemID(menu, i) == command)
            return i;
    return -1;
}

bool IsSeparator(HMENU menu, int position)
{
    // A position past the end makes the query fail and reads as no separator, so the place behind
    // the last item may be asked about.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoA(menu, position, TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

void SetText(HMENU menu, UINT command, const std::string& text, bool oldMenus)
{
    if (oldMenus) {
        // ModifyMenuA replaces the item's flags along with its text, so the grey, disabled and
        // check states are read first and passed back. The other branch sets the string alone.
        const UINT state = ::GetMenuState(menu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        ::ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING | state, command, text.c_str());
        return;
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    std::string buffer = text;
    info.dwTypeData = buffer.data();
    ::SetMenuItemInfoA(menu, command, FALSE, &info);
}

} // namespace

std::vector<MainMenuChange> PlanMainMenu(const MainMenuFacts& facts)
{
    PlanBuilder plan;
    const DWORD r = facts.restrictions;
    if (facts.disabled) {
        plan.Text(ID_DISABLE, LoadResourceString(IDS_ENABLE_ADWARDEN));
        plan.Grey(ID_ALLOW_SITE);
        plan.Grey(ID_BLOCK_SITE);
        plan.Grey(ID_CUSTOMIZE);
    }
    if (facts.optionsOpen)
        plan.Grey(ID_DISABLE);
    if (!facts.lastPopupStored || facts.disabled)
        plan.Grey(ID_SHOW_LAST_POPUP);

    if (r & 0x1)
        plan.Remove(ID_DISABLE, true);
    if (r & 0x20)
        plan.Remove(ID_CUSTOMIZE, true);
    // Only the second removal asks for the separator, so the pair takes at most one with it.
    if (r & 0x4) {
        plan.Remove(ID_ALLOW_SITE, false);
        plan.Remove(ID_BLOCK_SITE, true);
    }
    if (r & 0x80)
        plan.Remove(ID_CHECK_FOR_UPDATE, false);
    // This bit works the other way round from the rest: the item stays only when it is set.
    if (!(r & 0x80000))
        plan.Remove(ID_UPDATE_CONFIGURATION, false);
    // The separator goes only if both update items go too. 0xC0 removes all three and the
    // separator; 0x40 alone, or 0x800C0, leaves an update item and so keeps it.
    if (r & 0x40)
        plan.Remove(ID_SUPPORT_MAIL, (r & 0x80) && !(r & 0x80000));
    if (r & 0x100)
        plan.Remove(ID_SHOW_LAST_POPUP, false);
    // The same rule for the popup pair: 0x300 takes the separator along, 0x200 alone does not. The
    // web site and recommendation items below follow it with 0x18000.
    if (r & 0x200)
        plan.Remove(ID_SHOW_SUPPRESSED, (r & 0x100) != 0);
    if (r & 0x8000)
        plan.Remove(ID_WEB_SITE, false);
    else if (!facts.webSiteName.empty())
        plan.Text(ID_WEB_SITE, FillPlaceholders(LoadResourceString(IDS_GO_TO_WEB_SITE), {facts.webSiteName}));
    if (r & 0x10000)
        plan.Remove(ID_TELL_A_FRIEND, (r & 0x8000) != 0);
    if (r & 0x40000)
        plan.Remove(ID_HELP, false);
    if (r & 0x20000) {
        plan.Remove(ID_UNINSTALL, false);
        plan.RemoveLastSeparator();
    } else if (!facts.uninstallRegistered) {
        plan.Grey(ID_UNINSTALL);
    }
    return plan.Take();
}

void ApplyMainMenuPlan(HMENU menu, const std::vector<MainMenuChange>& plan, bool oldMenus)
{
    for (const MainMenuChange& change : plan) {
        switch (change.kind) {
        case MainMenuChange::Grey:
            ::EnableMenuItem(menu, change.command, MF_BYCOMMAND | MF_GRAYED);
            break;
        case MainMenuChange::Text:
            SetText(menu, change.command, change.text, oldMenus);
            break;
        case MainMenuChange::Remove:
        case MainMenuChange::RemoveWithSeparator: {
            const int position = FindPosition(menu, change.command);
            if (position < 0)
                break;
            // The separator is deleted first, while position + 1 still names it. With the item at
            // 4 and the separator at 5, deleting the item first would move the separator to 4.
            if (change.kind == MainMenuChange::RemoveWithSeparator && IsSeparator(menu, position + 1))
                ::DeleteMenu(menu, position + 1, MF_BYPOSITION);
            ::DeleteMenu(menu, position, MF_BYPOSITION);
            break;
        }
        case MainMenuChange::RemoveLastSeparator:
            // Searches from the end and stops after one deletion; a menu without separators is
            // left as it is.
            for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i) {
                if (IsSeparator(menu, i)) {
                    ::DeleteMenu(menu, i, MF_BYPOSITION);
                    break;
                }
            }
            break;
        }
    }
}
