/*
 * Builds the frame's menu bar and carries out its commands. Check marks are not toggled in place:
 * a command changes the state through the band host, and Rebuild then reads the band and lock
 * state again and lays out the View menu from it. While a menu loop runs, that rebuild waits for
 * MenuLoop(false).
 */
#include "view_menu.h"

#include "band_host.h"
#include "environment.h"
#include "transcript.h"

namespace browser {

namespace {

constexpr UINT kCloseCommand = 41300;
constexpr UINT kStatusBarCommand = 41301;
constexpr UINT kRefreshCommand = 41302;

// Returns `absent` when the value is missing or not a number; otherwise any number but 0 counts as
// true.
bool StateValue(const std::string& name, bool absent)
{
    std::string value;
    bool isNumber = false;
    if (!CEnvironment::ReadValue(HKEY_CURRENT_USER, CEnvironment::kToolbarStateKey, name, value, isNumber) || !isNumber)
        return absent;
    return value != "0";
}

void Append(HMENU menu, UINT id, const char* text, bool checked = false)
{
    ::AppendMenuA(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, text);
}

} // namespace

// A band without a stored state counts as shown, while toolbars without one count as unlocked.
bool CViewMenu::BandShown(const std::string& clsid) { return StateValue(clsid, true); }

bool CViewMenu::Locked() { return StateValue("Locked", false); }

void CViewMenu::Record(const std::string& text) const { Note("view-menu", m_window, text); }

void CViewMenu::Create(HWND frame, CBandHost* bands, int window)
{
    m_frame = frame;
    m_bands = bands;
    m_window = window;
    const HMENU bar = ::CreateMenu();
    const HMENU file = ::CreatePopupMenu();
    Append(file, kCloseCommand, "&Close");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    // Rebuild does nothing without m_view and reads m_bands, so both must be set before it is
    // called.
    m_view = ::CreatePopupMenu();
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_view), "&View");
    Rebuild();
    ::SetMenu(frame, bar);
}

void CViewMenu::Rebuild()
{
    if (!m_view)
        return;
    // DeleteMenu destroys the submenus with their items.
    while (::GetMenuItemCount(m_view) > 0)
        ::DeleteMenu(m_view, 0, MF_BYPOSITION);
    // Once appended as a popup, this submenu belongs to the View menu and goes with its item at
    // the next rebuild.
    const HMENU toolbars = ::CreatePopupMenu();
    // The command id carries the band's index: band 2 gets 41002, and Command subtracts 41000
    // again. Ids stay clear of kLockCommand for up to 200 bands.
    for (size_t i = 0; i < m_bands->Count(); ++i)
        Append(toolbars, kFirstBandCommand + static_cast<UINT>(i), m_bands->Name(i).c_str(), m_bands->Shown(i));
    ::AppendMenuA(toolbars, MF_SEPARATOR, 0, nullptr);
    Append(toolbars, kLockCommand, "Lock the Toolbars", Locked());
    ::AppendMenuA(m_view, MF_POPUP, reinterpret_cast<UINT_PTR>(toolbars), "&Toolbars");
    Append(m_view, kStatusBarCommand, "Status &Bar", true);
    ::AppendMenuA(m_view, MF_SEPARATOR, 0, nullptr);
    Append(m_view, kRefreshCommand, "&Refresh\tF5");
}

// Returns false for ids that are not this menu's, so the caller can tell them apart.
bool CViewMenu::Command(UINT id)
{
    if (id == kCloseCommand) {
        ::PostMessageA(m_frame, WM_CLOSE, 0, 0);
        // WM_CLOSE is only posted, so the frame handles it after this call has returned; no
        // rebuild is needed.
        return true;
    }
    if (id == kLockCommand) {
        m_bands->SetLocked(!Locked());
    } else if (id >= kFirstBandCommand && id < kFirstBandCommand + m_bands->Count()) {
        const size_t index = id - kFirstBandCommand;
        m_bands->SetShown(index, !m_bands->Shown(index));
    } else if (id == kStatusBarCommand || id == kRefreshCommand) {
        Record("menu command " + std::to_string(id) + " has no effect here");
    } else {
        return false;
    }
    // A command posted while the menus are open arrives inside the menu loop: the open
    // menus must stay as they are until it ends (Wine stops the process when a menu it
    // tracks is destroyed), and its end lays the View menu out anew.
    if (!m_inMenuLoop)
        Rebuild();
    return true;
}

void CViewMenu::MenuLoop(bool entered)
{
    // The flag is cleared before the rebuild, and the rebuild runs even if no command was chosen,
    // so changes made to the items during the loop are dropped.
    m_inMenuLoop = entered;
    if (!entered)
        Rebuild();
}

} // namespace browser
