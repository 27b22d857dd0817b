// The frame's menu bar with the browser's "&View" menu and its "&Toolbars" submenu: one
// item per toolbar band by name, checked while the band is shown, then "Lock the
// Toolbars". Which bands are shown and whether the toolbars are locked is kept per user
// (CEnvironment::kToolbarStateKey), so a band switched on in one window is on in the next, as in the
// browser. The View menu is laid out anew whenever a menu closes: whoever opened it may
// have changed its items for the while.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace browser {

class CBandHost;

class CViewMenu {
public:
    static constexpr UINT kFirstBandCommand = 41000;
    static constexpr UINT kLockCommand = 41200;

    static bool BandShown(const std::string& clsid);
    static bool Locked();

    // Puts the menu bar on the frame.
    void Create(HWND frame, CBandHost* bands, int window);
    // A WM_COMMAND from the menu; true when it was one of the View menu's.
    bool Command(UINT id);
    // WM_ENTERMENULOOP and WM_EXITMENULOOP: after a menu loop the View menu is laid out
    // anew.
    void MenuLoop(bool entered);

private:
    void Rebuild();

    void Record(const std::string& text) const;

    HWND m_frame = nullptr;
    CBandHost* m_bands = nullptr;
    int m_window = 0;
    HMENU m_view = nullptr;
    bool m_inMenuLoop = false;
};

} // namespace browser
