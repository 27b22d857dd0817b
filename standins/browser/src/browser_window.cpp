/*
 * Runs one browser window from creation to its last message. Create builds the frame, rebar, view,
 * browser object, bands and menu, and Start then shows the frame and begins the first navigation.
 * Nearly all later work arrives through FrameProc and Handle: navigation steps as posted messages
 * or timers, calls from other threads as WM_BROWSER_CALL, and size changes that lead to Layout.
 * Closing goes through Teardown, which runs once, while the child windows still exist, and
 * WM_NCDESTROY finally cuts the link between the window handle and the object.
 */
#include "browser_window.h"

#include "browser_events.h"
#include "dom_document.h"
#include "page_view.h"
#include "resource.h"
#include "script_dialogs.h"
#include "transcript.h"
#include "web_browser.h"
#include "window_registry.h"

#include <commctrl.h>

#include <cstdio>

namespace browser {

const char* const CBrowserWindow::kFrameClass = "IEFrame";

namespace {

// wParam is the key of a navigation in m_navigations.
const UINT WM_BROWSER_STEP = WM_APP + 1;
// lParam points to a std::function. With wParam 1 it is a heap object the receiver must delete;
// with 0 it belongs to the sender, who is blocked until the call is done.
const UINT WM_BROWSER_CALL = WM_APP + 2;
const char* const kShellViewClass = "Shell DocObject View";

void RegisterClasses(WNDPROC frameProc, WNDPROC shellViewProc)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_COOL_CLASSES | ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = frameProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    // A system colour index stands in for a brush only with one added to it.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = CBrowserWindow::kFrameClass;
    ::RegisterClassExA(&wc);
    // The second class reuses the structure, so cursor, background and instance carry over from
    // the frame class.
    wc.lpfnWndProc = shellViewProc;
    wc.hIcon = nullptr;
    wc.lpszClassName = kShellViewClass;
    ::RegisterClassExA(&wc);
}

} // namespace

CBrowserWindow::CBrowserWindow() = default;

CBrowserWindow::~CBrowserWindow()
{
    // Also reached after a normal close, when Teardown has already called Shutdown, so Shutdown
    // has to accept a second call.
    if (m_browser)
        m_browser->Shutdown();
}

bool CBrowserWindow::RunOn(HWND frame, std::function<void()> fn, bool wait)
{
    if (wait) {
        // On the window's own thread fn runs directly, and an exception from it reaches the
        // caller. On another thread FrameProc catches it and its default answer is not the 1
        // tested below, so the caller gets false.
        if (::GetWindowThreadProcessId(frame, nullptr) == ::GetCurrentThreadId()) {
            fn();
            return true;
        }
        return ::SendMessageA(frame, WM_BROWSER_CALL, 0, reinterpret_cast<LPARAM>(&fn)) == 1;
    }
    // Posted even when the caller is on the window's thread, so fn runs only once the message loop
    // gets to it. True means queued, not done.
    auto* posted = new std::function<void()>(std::move(fn));
    if (::PostMessageA(frame, WM_BROWSER_CALL, 1, reinterpret_cast<LPARAM>(posted)))
        return true;
    // Ownership goes over with the message; as none was queued, nobody else would free the
    // function.
    delete posted;
    return false;
}

bool CBrowserWindow::Create(const WindowOptions& options)
{
    RegisterClasses(FrameProc, ShellViewProc);
    m_openedByScript = options.openedByScript;
    // Cascades new windows: with 3 windows in the registry the offset is 90 and the frame opens at
    // 130,130; with 8 it wraps back to 40,40.
    const int offset = 30 * static_cast<int>(CWindowRegistry::Instance().All().size() % 8);
    // FrameProc already runs for this object inside this call, before the number, the bars and the
    // browser exist, so the handlers must cope with null members.
    m_frame = ::CreateWindowExA(0, kFrameClass, "Microsoft Internet Explorer", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                40 + offset, 40 + offset, 800, 600, nullptr, nullptr, ::GetModuleHandleA(nullptr), this);
    if (!m_frame)
        return false;
    m_number = CWindowRegistry::Instance().Add(m_frame, ::GetCurrentThreadId(), options.name, options.openedByScript);
    char text[160];
    std::snprintf(text, sizeof text, "window %d created hwnd=%p thread=%lu%s", m_number, static_cast<void*>(m_frame),
                  ::GetCurrentThreadId(), options.openedByScript ? " opened-by-script" : "");
    Note("window", m_number, text);

    m_rebar = ::CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                    RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP,
                                0, 0, 0, 0, m_frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    m_shellView = ::CreateWindowExA(0, kShellViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, m_frame,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    m_browser = winlib::MakeComObject<CWebBrowser>(this, nullptr, nullptr);
    if (!m_rebar || !m_shellView || !m_browser)
        return false;
    if (!options.name.empty())
        m_browser->SetName(options.name);
    // The view needs the browser object at creation, and the browser learns of its view only
    // afterwards, hence the two steps.
    m_view = CPageView::Create(m_shellView, RECT{0, 0, 0, 0}, m_browser.get());
    m_browser->SetView(m_view);
    // The bands come after the browser and its view because their site hands the browser out to
    // them, and the menu comes last because it works on the bands.
    m_bands.Create(m_rebar, m_browser.get(), m_number);
    m_menu.Create(m_frame, &m_bands, m_number);
    Layout();
    // Negative sizes tell ResizePage that the page area is meant. Layout has to run first, as the
    // new frame size is worked out from the view's present size.
    if (options.width > 0 && options.height > 0)
        ResizePage(-options.width, -options.height);
    return true;
}

void CBrowserWindow::Start(const WindowOptions& options)
{
    ::ShowWindow(m_frame, options.showCommand);
    // A hidden window is not brought forward or painted, but its navigation starts all the same.
    if (options.showCommand != SW_HIDE) {
        ::SetForegroundWindow(m_frame);
        ::UpdateWindow(m_frame);
    }
    m_browser->StartNavigation(options.url.empty() ? "about:blank" : options.url, 0, std::string());
}

void CBrowserWindow::Layout()
{
    if (!m_frame)
        return;
    RECT client{};
    ::GetClientRect(m_frame, &client);
    int barHeight = 0;
    if (m_rebar) {
        ::SendMessageA(m_rebar, WM_SIZE, 0, 0);
        // Asked for after WM_SIZE, so that the rebar has arranged its bands for the new width.
        // With a client height of 560, a bar of 50 and a status bar of 20, the page gets 490 and
        // starts at y=50.
        barHeight = static_cast<int>(::SendMessageA(m_rebar, RB_GETBARHEIGHT, 0, 0));
        ::MoveWindow(m_rebar, 0, 0, client.right, barHeight, TRUE);
    }
    int statusHeight = 0;
    if (m_statusBar) {
        ::SendMessageA(m_statusBar, WM_SIZE, 0, 0);
        RECT status{};
        ::GetWindowRect(m_statusBar, &status);
        statusHeight = status.bottom - status.top;
    }
    const int pageHeight = client.bottom - barHeight - statusHeight;
    if (m_shellView)
        ::MoveWindow(m_shellView, 0, barHeight, client.right, pageHeight, TRUE);
    // The view is a child of the shell view, so its origin is 0,0 and not the bar height.
    if (m_view)
        ::MoveWindow(m_view, 0, 0, client.right, pageHeight, TRUE);
}

void CBrowserWindow::ShowScriptErrorIcon()
{
    // The bar is made once and stays; later errors leave it as it is.
    if (m_statusBar || !m_frame)
        return;
    m_statusBar = ::CreateWindowExA(0, STATUSCLASSNAMEA, "Error on page.", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_frame,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    Note("window", m_number, "status bar shows the script error indicator");
    Layout();
}

void CBrowserWindow::ResizePage(int width, int height)
{
    // Positive: the outer size (window.resizeTo); negative: the page area's size
    // (window.open's width and height).
    if (width > 0) {
        ::SetWindowPos(m_frame, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Adds the difference between the wanted and the present page area to the frame. For a width
    // of -400, with a frame 800 wide and a view 780 wide, the frame becomes 800 + (400 - 780) =
    // 420.
    RECT frame{}, view{};
    ::GetWindowRect(m_frame, &frame);
    ::GetClientRect(m_view, &view);
    ::SetWindowPos(m_frame, nullptr, 0, 0, frame.right - frame.left + (-width - view.right),
                   frame.bottom - frame.top + (-height - view.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBrowserWindow::SetFullScreen(bool on, RECT& restore)
{
    // The caller keeps the rectangle: it is filled on entering full screen and must be handed back
    // unchanged on leaving.
    if (on) {
        ::GetWindowRect(m_frame, &restore);
        ::SetWindowPos(m_frame, HWND_TOP, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                       SWP_NOACTIVATE);
    } else {
        ::SetWindowPos(m_frame, nullptr, restore.left, restore.top, restore.right - restore.left,
                       restore.bottom - restore.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBrowserWindow::AddNavigation(std::unique_ptr<CNavigation> navigation, bool replaceSameBrowser)
{
    // Keeps a browser object to one pending navigation unless the caller asks otherwise.
    if (replaceSameBrowser)
        DropNavigations(navigation->Browser());
    // Ids are not reused, so a step message or timer left over from a dropped navigation finds no
    // entry and does nothing.
    const int id = m_nextNavigation++;
    m_navigations[id] = std::move(navigation);
    ::PostMessageA(m_frame, WM_BROWSER_STEP, static_cast<WPARAM>(id), 0);
}

void CBrowserWindow::DropNavigations(CWebBrowser* browser)
{
    for (auto it = m_navigations.begin(); it != m_navigations.end();) {
        if (!browser || it->second->Browser() == browser) {
            Note("navigate", m_number, "navigation abandoned " + it->second->Browser()->Describe() + " " + it->second->Url());
            it = m_navigations.erase(it);
        } else {
            ++it;
        }
    }
}

void CBrowserWindow::RunNavigationStep(int id)
{
    auto it = m_navigations.find(id);
    if (it == m_navigations.end())
        return;
    CNavigation* navigation = it->second.get();
    // A negative result means the navigation is finished, 0 asks for the next step through the
    // message queue, and a positive value is a wait in milliseconds.
    const int delay = navigation->RunStep();
    // The step may have started another navigation or closed the window.
    it = m_navigations.find(id);
    // The navigation may have been destroyed by now, so the old pointer is only compared, not
    // followed.
    if (it == m_navigations.end() || it->second.get() != navigation)
        return;
    if (delay < 0) {
        m_navigations.erase(it);
        return;
    }
    // Posting instead of looping lets other messages in between steps. A result of 250 sets a
    // timer under the navigation's id, and the WM_TIMER case kills it before the next step, so
    // each wait fires once.
    if (delay == 0)
        ::PostMessageA(m_frame, WM_BROWSER_STEP, static_cast<WPARAM>(id), 0);
    else
        ::SetTimer(m_frame, static_cast<UINT_PTR>(id), static_cast<UINT>(delay), nullptr);
}

void CBrowserWindow::UserClose()
{
    if (m_closing)
        return;
    // Set before any page event or sink runs, since those may ask to close the window again.
    m_closing = true;
    Note("window", m_number, "window " + std::to_string(m_number) + " closing");
    // Runs before DestroyWindow so that the page and the bands are taken down while their windows
    // exist. WM_DESTROY then finds m_tornDown set and does not repeat it.
    Teardown(true);
    ::DestroyWindow(m_frame);
}

void CBrowserWindow::ScriptClose()
{
    if (m_closing || !m_browser)
        return;
    if (CBrowserEvents::WindowClosing(*m_browser, false))
        return;
    // A window the user opened asks before a page may close it.
    if (!m_openedByScript && CScriptDialogs::Show(DialogKind::ClosePrompt, m_frame, m_number, std::string()) != IDYES)
        return;
    UserClose();
}

// With pageEvents false, as when the frame is destroyed without UserClose, the page gets no
// beforeunload or unload, but OnQuit still fires and the bands are still closed.
void CBrowserWindow::Teardown(bool pageEvents)
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Holds the browser through the sink calls below, whatever they release.
    winlib::ComPtr<CWebBrowser> browser = m_browser;
    // Pending navigations go first, so that no queued step carries on loading while the window
    // closes.
    DropNavigations(nullptr);
    if (pageEvents && browser->Document())
        winlib::ComPtr<CDocument>(browser->Document())->FireWindowEvent("beforeunload");
    CBrowserEvents::OnQuit(*browser);
    if (pageEvents)
        CNavigation::UnloadPage(*browser, false);
    // The bands go before the browser is shut down, because they may still use it while closing.
    m_bands.Close();
    browser->Shutdown();
    // Layout and the focus handler test m_view, so null keeps them off the old view.
    m_view = nullptr;
}

void CBrowserWindow::RecordPlacement()
{
    const bool visible = ::IsWindowVisible(m_frame) != FALSE;
    RECT rect{};
    ::GetWindowRect(m_frame, &rect);
    // Position messages also arrive when neither visibility nor rectangle changed, for instance on
    // a change of z-order; comparing with the last values keeps those out of the transcript.
    if (visible != m_wasVisible) {
        m_wasVisible = visible;
        Note("window", m_number, "window " + std::to_string(m_number) + (visible ? " shown" : " hidden"));
    }
    if (!::EqualRect(&rect, &m_lastRect)) {
        m_lastRect = rect;
        char text[128];
        std::snprintf(text, sizeof text, "window %d moved %ld,%ld %ldx%ld", m_number, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top);
        Note("window", m_number, text);
    }
}

LRESULT CALLBACK CBrowserWindow::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        // Handle passes m_frame to DefWindowProcA, so it must be set now and not when
        // CreateWindowExA returns.
        static_cast<CBrowserWindow*>(create->lpCreateParams)->m_frame = hwnd;
    }
    auto* self = reinterpret_cast<CBrowserWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // True for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and for those after
    // WM_NCDESTROY has cleared the pointer.
    if (!self)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // A C++ exception must not unwind through the system code that called this procedure.
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK CBrowserWindow::ShellViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        if (HWND view = ::GetWindow(hwnd, GW_CHILD))
            ::MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

void CBrowserWindow::PropagateToChildren(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The enumeration callback takes a single LPARAM, so the three values travel in a structure.
    // It can live on the stack because EnumChildWindows finishes before returning; it also visits
    // nested children, which reaches the band windows inside the rebar.
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } sent{message, wParam, lParam};
    ::EnumChildWindows(
        m_frame,
        [](HWND child, LPARAM data) -> BOOL {
            const auto* m = reinterpret_cast<const Message*>(data);
            ::SendMessageA(child, m->message, m->wParam, m->lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&sent));
}

LRESULT CBrowserWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_BROWSER_STEP:
        RunNavigationStep(static_cast<int>(wParam));
        return 0;
    case WM_TIMER:
        // Timers whose id matches no navigation go on to the default handling.
        if (m_navigations.count(static_cast<int>(wParam))) {
            ::KillTimer(m_frame, wParam);
            RunNavigationStep(static_cast<int>(wParam));
            return 0;
        }
        break;
    case WM_BROWSER_CALL: {
        auto* fn = reinterpret_cast<std::function<void()>*>(lParam);
        if (wParam == 1) {
            // Takes ownership first, so the function is freed even if it throws.
            std::unique_ptr<std::function<void()>> owned(fn);
            (*owned)();
        } else {
            (*fn)();
        }
        // RunOn takes exactly this value as proof that the function ran to its end.
        return 1;
    }
    case WM_SIZE:
        Layout();
        break;
    case WM_WINDOWPOSCHANGED:
        RecordPlacement();
        // Must go on to DefWindowProcA, which sends WM_SIZE from this message; returning 0 here
        // would leave Layout uncalled on a resize.
        break;
    case WM_SETFOCUS:
        if (m_view)
            ::SetFocus(m_view);
        return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        // The browser hands a settings broadcast, which only top-level windows get, on to
        // every window inside the frame: its bars and the bands in them re-read their settings.
        Note("window", m_number, std::string(message == WM_SETTINGCHANGE ? "WM_SETTINGCHANGE" : "WM_SYSCOLORCHANGE") +
                                     " handed to the frame's windows");
        PropagateToChildren(message, wParam, lParam);
        break;
    case WM_NOTIFY: {
        // A click on the status bar's error indicator shows the script error again.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (m_statusBar && header && header->hwndFrom == m_statusBar && header->code == NM_CLICK) {
            CScriptDialogs::Show(DialogKind::ScriptError, m_frame, m_number, std::string());
            return 0;
        }
        break;
    }
    case WM_COMMAND:
        // A menu choice has 0 in the high word and in lParam; an accelerator has 1 in the high
        // word, and a control passes its handle in lParam.
        if ((LOWORD(wParam) == IDM_ADD_FAVORITE || LOWORD(wParam) == IDM_FIND) && HIWORD(wParam) == 0 && !lParam) {
            CScriptDialogs::Show(LOWORD(wParam) == IDM_FIND ? DialogKind::Find : DialogKind::AddFavorite, m_frame,
                                 m_number, "Favorite page");
            return 0;
        }
        if (lParam == 0 && m_menu.Command(LOWORD(wParam))) {
            // A band shown or hidden changes the height of the bar above the page.
            Layout();
            return 0;
        }
        break;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        m_menu.MenuLoop(message == WM_ENTERMENULOOP);
        break;
    case WM_CLOSE:
        UserClose();
        // Not passed on, since the default handling would destroy the window itself, even during a
        // close already in progress.
        return 0;
    case WM_DESTROY:
        // Reached with m_tornDown unset only when something other than UserClose destroyed the
        // frame. The quit message below ends the thread's message loop in both cases.
        if (!m_tornDown) {
            Note("window", m_number, "window " + std::to_string(m_number) + " destroyed without closing");
            Teardown(false);
        }
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        Note("window", m_number, "window " + std::to_string(m_number) + " closed thread=" +
                                      std::to_string(::GetCurrentThreadId()));
        CWindowRegistry::Instance().MarkClosed(m_number);
        // The default handling still needs the handle, so the user data and m_frame are cleared
        // only after it, and the result is kept for the return.
        const LRESULT result = ::DefWindowProcA(m_frame, message, wParam, lParam);
        ::SetWindowLongPtrA(m_frame, GWLP_USERDATA, 0);
        m_frame = nullptr;
        return result;
    }
    }
    return ::DefWindowProcA(m_frame, message, wParam, lParam);
}

} // namespace browser
