#include "tray_icon.h"

#include <cstring>

namespace hwguard {
namespace {
constexpr UINT kIconId = 1;
}

CTrayIcon::CTrayIcon(HWND owner, UINT callbackMessage, HICON icon, HMENU popupMenu)
    : m_owner(owner), m_callbackMessage(callbackMessage), m_icon(icon), m_popupMenu(popupMenu)
{
}

CTrayIcon::~CTrayIcon()
{
    SetActive(false);
}

NOTIFYICONDATAA CTrayIcon::Data(UINT flags) const
{
    // The size of the first version of the structure: understood by every shell we run on.
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = m_owner;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = m_callbackMessage;
    data.hIcon = m_icon;
    // The first version's tip holds 63 characters and the terminator.
    std::strncpy(data.szTip, m_toolTip.c_str(), 63);
    return data;
}

void CTrayIcon::SetActive(bool active)
{
    if (active == m_bActive)
        return;
    NOTIFYICONDATAA data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    ::Shell_NotifyIconA(active ? NIM_ADD : NIM_DELETE, &data);
    m_bActive = active;
}

void CTrayIcon::SetToolTip(const std::string& toolTip)
{
    m_toolTip = toolTip;
    if (!m_bActive)
        return;
    NOTIFYICONDATAA data = Data(NIF_TIP);
    ::Shell_NotifyIconA(NIM_MODIFY, &data);
}

bool CTrayIcon::HandleCallback(LPARAM lParam)
{
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
        return true;
    case WM_RBUTTONUP:
        ShowMenu();
        return false;
    default:
        return false;
    }
}

void CTrayIcon::ShowMenu()
{
    if (!m_popupMenu)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere; the
    // posted message makes the next click after the menu work.
    ::SetForegroundWindow(m_owner);
    ::TrackPopupMenu(m_popupMenu, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, cursor.x,
                     cursor.y, 0, m_owner, nullptr);
    ::PostMessageA(m_owner, WM_NULL, 0, 0);
}

void CTrayIcon::Restore()
{
    if (!m_bActive)
        return;
    NOTIFYICONDATAA data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    ::Shell_NotifyIconA(NIM_ADD, &data);
}

UINT CTrayIcon::TaskbarCreatedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

} // namespace hwguard
