// The program's icon in the notification area: shown or not (Active), its picture, its
// tooltip, a popup menu on the right button and a double-click event.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace hwguard {

class CTrayIcon {
public:
    // The icon's notifications arrive at `owner` as `callbackMessage`; hand them to
    // HandleCallback. `popupMenu` (borrowed) sends its commands to `owner`.
    CTrayIcon(HWND owner, UINT callbackMessage, HICON icon, HMENU popupMenu);
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    bool Active() const { return m_bActive; }
    void SetActive(bool active);
    const std::string& ToolTip() const { return m_toolTip; }
    void SetToolTip(const std::string& toolTip);

    // True when the notification was a double-click; a right-button release shows the menu.
    bool HandleCallback(LPARAM lParam);
    // After the shell (re)started its taskbar, an active icon is added again.
    void Restore();

    static UINT TaskbarCreatedMessage();

private:
    NOTIFYICONDATAA Data(UINT flags) const;
    void ShowMenu();

    HWND m_owner;
    UINT m_callbackMessage;
    HICON m_icon;
    HMENU m_popupMenu;
    std::string m_toolTip;
    bool m_bActive = false;
};

} // namespace hwguard
