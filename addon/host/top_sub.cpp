/*
 * Works a browser's own menus from inside its frame to click the add-on's toolbar entry. The first
 * popup menu to open is cut down and followed by a posted 'T'; later ones are searched for the
 * entry. Clicks are posted, so they run after the menu handler has returned. Finish then starts a
 * one-second timer, whose handler cancels menu mode and closes the robot window.
 */
#include "host/top_sub.h"

#include "foundation/browser_version.h"
#include "foundation/messages.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "host/placement_end.h"

#include <string>

namespace {

constexpr LRESULT kPlacementAnswer = 0xABBA;
constexpr DWORD kNoPosition = 0xFFFFFFFF;

// The buffer holds 20 characters and the terminator, so a longer caption is cut and the words
// searched for must occur within that part.
std::string ItemText(HMENU menu, int position)
{
    char text[21] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Gives MF_CHECKED or 0, ready to compare with m_mode. A position that does not exist yields all
// bits set and would read as checked, so callers pass only positions found in the menu.
DWORD CheckState(HMENU menu, int position)
{
    return ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED;
}

} // namespace

PlacementProgress& Progress() noexcept
{
    static PlacementProgress progress;
    return progress;
}

const winlib::MessageTable<CTopSub>& CTopSub::MessageMap()
{
    static const winlib::MessageEntry<CTopSub> entries[] = {
        {WM_INITMENUPOPUP, &CTopSub::OnInitMenuPopup},
        {WM_TIMER, &CTopSub::OnTimer},
        {WM_CLOSE, &CTopSub::OnClose},
        {PopupStateMsg(), &CTopSub::OnPopupState},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CTopSub::OnInitMenuPopup(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    handled = false; // the browser fills its menu as ever
    const HMENU menu = reinterpret_cast<HMENU>(wParam);
    if (!menu)
        return 0;
    // The order of opening alone tells the two menus apart; a null menu is not counted.
    if (m_popupsSeen++ == 0)
        ReduceViewMenu(menu);
    else
        WorkToolbarsMenu(menu);
    return 0;
}

// The View menu keeps its items up to the Toolbars entry, renamed "&T" so that the posted
// 'T' can only open that one.
void CTopSub::ReduceViewMenu(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (ItemText(menu, i).find("&T") == std::string::npos)
            continue;
        char text[] = "&T";
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_TYPE;
        item.fType = MFT_STRING;
        item.dwTypeData = text;
        ::SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item);
        // Deleting from the end keeps the lower positions valid: with 8 items and the match at 2,
        // positions 7 down to 3 go.
        for (int last = count - 1; last > i; --last)
            ::DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
        ::PostMessageA(Handle(), WM_SYSCHAR, 'T', 0);
        return;
    }
}

void CTopSub::WorkToolbarsMenu(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    bool found = false;
    UINT toggle = 0, lock = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = AsciiLower(ItemText(menu, i));
        if (text.find("adwarden") != std::string::npos) {
            found = true;
            // m_mode is the check state that calls for a click: 0 picks a clear entry, MF_CHECKED
            // a ticked one.
            if (CheckState(menu, i) == m_mode)
                toggle = ::GetMenuItemID(menu, i);
        } else if (text.find("lock the tool") != std::string::npos && CheckState(menu, i)) {
            lock = ::GetMenuItemID(menu, i);
        }
    }
    const HWND frame = Handle();
    if (found) {
        // Locked toolbars are taken off the lock for the click and locked again after it.
        if (lock)
            ::PostMessageA(frame, WM_COMMAND, lock, 0);
        ::PostMessageA(frame, WM_COMMAND, toggle, 0);
        if (lock)
            ::PostMessageA(frame, WM_COMMAND, lock, 0);
    } else if (IsVersionBefore55(InstalledBrowserVersion())) {
        // Browsers before 5.5 list the toolbar as a radio band; where it was is remembered.
        const DWORD oldPosition = ReadSetting(setting::OldIEPos);
        if (m_mode == MF_CHECKED && oldPosition != kNoPosition &&
            ItemText(menu, static_cast<int>(oldPosition)).find("&Radio") != std::string::npos) {
            if (CheckState(menu, static_cast<int>(oldPosition)) == m_mode)
                ::PostMessageA(frame, WM_COMMAND, ::GetMenuItemID(menu, static_cast<int>(oldPosition)), 0);
            WriteSetting(setting::OldIEPos, kNoPosition);
        } else {
            // Only the last &Radio entry is considered, whether or not it gets clicked.
            for (int i = count - 1; i >= 0; --i) {
                if (ItemText(menu, i).find("&Radio") == std::string::npos)
                    continue;
                if (m_mode == 0)
                    WriteSetting(setting::OldIEPos, kNoPosition);
                if (CheckState(menu, i) == m_mode)
                    ::PostMessageA(frame, WM_COMMAND, ::GetMenuItemID(menu, i), 0);
                break;
            }
        }
    }
    Finish();
}

// The cancel is posted after the clicks and so reaches the frame behind them. The second's delay
// leaves time to handle them before OnTimer closes the robot window.
void CTopSub::Finish()
{
    const HWND frame = Handle();
    ::PostMessageA(frame, WM_CANCELMODE, 0, 0);
    ::KillTimer(frame, kMenuTimerId);
    ::SetTimer(frame, kEndTimerId, 1000, nullptr);
}

LRESULT CTopSub::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // The frame's own timers are the browser's.
    if (wParam != kMenuTimerId && wParam != kEndTimerId) {
        handled = false;
        return 0;
    }
    const HWND frame = Handle();
    ::PostMessageA(frame, WM_CANCELMODE, 0, 0);
    if (::IsWindow(m_robot))
        ::PostMessageA(m_robot, WM_CLOSE, 0, 0);
    ::KillTimer(frame, kMenuTimerId);
    ::KillTimer(frame, kEndTimerId);
    return 0;
}

LRESULT CTopSub::OnClose(UINT, WPARAM, LPARAM, bool& handled)
{
    // The frame moves before the browser sees the close. Progress().frameRect must be filled by
    // then, as a zero rectangle would ask for a size of 0 by 0.
    const RECT& r = Progress().frameRect;
    ::MoveWindow(Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    handled = false;
    return 0;
}

LRESULT CTopSub::OnPopupState(UINT, WPARAM, LPARAM, bool&) { return kPlacementAnswer; }

void CTopSub::OnFinalMessage(HWND)
{
    // The hook is removed first, so that whoever waits for the signal continues after that call.
    RemoveInstallHook();
    SignalPlacementDone();
}
