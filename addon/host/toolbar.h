// The add-on's window inside the browser's toolbar area, a child of the rebar: the
// main-menu button, the level slider, the setting and action buttons and the chevron.
// Other copies of the add-on find a browser window's band by this window's class and talk
// to it with NotifyMsg; codes that rebuild controls are posted back to the window itself as
// command 8100, so a sender in another process never waits for a rebuild. It keeps the
// last popup suppressed in its browser window (handed over as WM_COPYDATA with
// kNotifyPopupSuppressed).
//
//   toolbar.cpp           the window, its strips, layout and the notification codes;
//   toolbar_commands.cpp  the buttons' and menus' commands;
//   toolbar_tips.cpp      the tooltip texts.
#pragma once

#include "foundation/popup_handoff.h"
#include "foundation/settings.h"
#include "host/mail_sender.h"
#include "foundation/toolbar_buttons.h"
#include "foundation/toolbar_images.h"
#include "options/log_viewer_host.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

class CICSliderSubclass;
class ToolbarOwner;

class CAdwardenToolBar : private LogViewerHost {
public:
    CAdwardenToolBar();
    ~CAdwardenToolBar();
    CAdwardenToolBar(const CAdwardenToolBar&) = delete;
    CAdwardenToolBar& operator=(const CAdwardenToolBar&) = delete;

    // Creates the window and its four strips over the rectangle; false when any fails.
    bool Create(HWND parent, const RECT& rect, ToolbarOwner& owner);
    void Destroy() noexcept;
    HWND Window() const noexcept { return m_hWnd; }

    // The width the band reports (the band adds its own margin).
    LONG BandWidth() const;
    HRESULT UIActivateIO(BOOL activate, MSG* msg) noexcept;
    HRESULT TranslateAcceleratorIO(MSG* msg) noexcept;

    // A new top-level page begins: the last popup is forgotten.
    void ClearLastPopup();
    // Restarts the rescan timer: 12 ticks of 500 ms when slow, else 22 of 250 ms.
    void StartRescanTimer(bool slow);
    // The page-status button shows the band's page state (0, 1 or 2).
    void SetPageStatus(int state);

    // The last popup suppressed in this browser window (long form); nullopt when none.
    const std::optional<PopupHandoff>& LastPopup() const noexcept { return m_lastPopup; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // ---- The strips (toolbar.cpp) ----
    bool CreateStrips();
    HWND CreateStrip(int id, int buttonWidth);
    bool FillMainMenuStrip();
    bool FillButtonStrip();
    bool FillChevronStrip();
    void RebuildSlider();
    void LayOut();
    ToolbarLayoutFacts LayoutFacts() const;
    void UpdateButtons();
    void UpdateMainMenuImage();
    void AttachImages();
    void RebuildAll();
    void AddSliderHoverTool();
    void SubclassStatusTip();

    // ---- Notifications (toolbar.cpp) ----
    LRESULT OnNotifyMsg(WPARAM wParam, LPARAM lParam, bool& handled);
    void HandleCode(LPARAM code);
    // A code telling that a flag of the page changed: the page loads again when the flag
    // is now on (a flag turned off takes effect on the loaded page).
    void OnFlagChanged(const DwordSetting& flag);
    void OnLevelApplied(bool refreshPage);
    void OnSettingChange(WPARAM flags, LPARAM area);
    LRESULT OnCopyData(LPARAM lParam);
    void OnTimer(WPARAM id);
    LRESULT OnEraseBackground(HDC dc);

    // ---- Commands (toolbar_commands.cpp) ----
    void OnCommand(UINT command, LPARAM lParam);
    void ShowMainMenu();
    void ShowChevronMenu();
    void ToggleSwitch(const ToolbarButton& button);
    void ToggleDisabled();
    void ShowLastPopupAgain();
    void OpenOptions();
    void AddSiteToList(bool blockList);
    void OpenWebPage(const char* page);
    MailNavigate MailInThisWindow();
    void OnSliderEndTrack();
    // The slider index the thumb belongs on now.
    int CurrentLevelIndex() const;
    void ShowCurrentLevel();
    void ViewSourceForAllFrames();
    void ShowLogViewer();
    void DestroyLogViewer() noexcept;
    void TellLogViewer(LPARAM code);

    // ---- The log viewer's host (toolbar_commands.cpp) ----
    void OpenInNewWindow(const std::string& url, const SIZE* extent) override;
    void MailLog(HWND viewer) override;
    HWND NotifyWindow() const override { return m_hWnd; }

    // ---- Tooltips (toolbar_tips.cpp) ----
    LRESULT OnWmNotify(LPARAM lParam, bool& handled);
    std::string TipText(UINT_PTR id, HWND from) const;
    std::string MainMenuTip() const;
    std::string SliderDragText(int position) const;
    std::string SliderHoverText() const;
    bool PositionSliderTip(HWND tooltip) const;

    HWND m_hWnd = nullptr;
    ToolbarOwner* m_owner = nullptr;
    HWND m_hWndMenuStrip = nullptr;    // 102
    HWND m_hWndButtonStrip = nullptr;  // 101
    HWND m_hWndSlider = nullptr;       // 103
    HWND m_hWndChevron = nullptr;      // 104
    CToolbarImages m_images;
    std::optional<PopupHandoff> m_lastPopup;
    std::string m_strTipText;          // the tooltip text last handed out
    bool m_bMenuOpen = false;          // the main or the chevron menu is up
    bool m_bSliderMoved = false;       // the slider moved since it last ended tracking
    UINT m_nTicks = 0;
    bool m_bSlowTimer = false;
    int m_nPageStatus = 0;
    CICSliderSubclass* m_pSliderSubclass = nullptr; // owned by the slider window
    HWND m_hWndLogViewer = nullptr; // the activity log window of this browser window
};
