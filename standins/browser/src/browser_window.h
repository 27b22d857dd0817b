// One browser window: the "IEFrame" top-level window with its rebar ("ReBarWindow32")
// for the toolbar bands and its view ("Shell DocObject View" holding the page's
// "Internet Explorer_Server"), the window's browser object and its bands. It lives on
// its own thread (see CBrowserThread) and is driven through messages.
#pragma once

#include "band_host.h"
#include "navigation.h"
#include "view_menu.h"

#include "winlib/com_ptr.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace browser {

class CWebBrowser;

struct WindowOptions {
    std::string url;            // first address; empty: about:blank
    std::string name;           // window.name given by window.open's target
    int width = -1, height = -1; // size of the page area
    bool openedByScript = false;
    int showCommand = SW_SHOWNORMAL; // how the window is first shown
};

class CBrowserWindow {
public:
    static const char* const kFrameClass;

    CBrowserWindow();
    ~CBrowserWindow();
    CBrowserWindow(const CBrowserWindow&) = delete;
    CBrowserWindow& operator=(const CBrowserWindow&) = delete;

    bool Create(const WindowOptions& options);
    // Shows the window and starts the first navigation.
    void Start(const WindowOptions& options);

    int Number() const noexcept { return m_number; }
    HWND Frame() const noexcept { return m_frame; }
    CWebBrowser* Browser() const noexcept { return m_browser.get(); }
    bool OpenedByScript() const noexcept { return m_openedByScript; }
    bool TranslateAccelerator(MSG* message) { return m_bands.TranslateAccelerator(message); }

    // Navigation steps run from the message loop.
    void AddNavigation(std::unique_ptr<CNavigation> navigation, bool replaceSameBrowser = true);
    void DropNavigations(CWebBrowser* browser); // null: all of them
    // Closes as the user does (the close box): beforeunload, OnQuit, unload, bands go.
    void UserClose();
    // window.close(): WindowClosing first (a sink may cancel), the question for a
    // window the user opened, then as UserClose.
    void ScriptClose();
    // A page's script error: the status bar appears with its error indicator, which the
    // user clicks to see the error again.
    void ShowScriptErrorIcon();
    void ResizePage(int width, int height);
    void SetFullScreen(bool on, RECT& restore);

    // Runs fn on this window's thread: at once from the window thread, else by a
    // message (sent and waited for when wait is true, else posted).
    static bool RunOn(HWND frame, std::function<void()> fn, bool wait);

private:
    static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ShellViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();
    void PropagateToChildren(UINT message, WPARAM wParam, LPARAM lParam);
    void RecordPlacement();
    void RunNavigationStep(int id);
    void Teardown(bool pageEvents);

    int m_number = 0;
    HWND m_frame = nullptr;
    HWND m_rebar = nullptr;
    HWND m_statusBar = nullptr; // made when a page first has a script error
    HWND m_shellView = nullptr;
    HWND m_view = nullptr;
    bool m_openedByScript = false;
    bool m_closing = false;
    bool m_tornDown = false;
    bool m_wasVisible = false;
    RECT m_lastRect{};
    winlib::ComPtr<CWebBrowser> m_browser;
    CBandHost m_bands;
    CViewMenu m_menu;
    std::map<int, std::unique_ptr<CNavigation>> m_navigations;
    int m_nextNavigation = 1;
};

} // namespace browser
