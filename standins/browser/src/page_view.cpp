/*
 * Gives each page a child window whose C++ object lives exactly as long as the window: Create
 * hands the object over, WM_NCCREATE stores it in the window's user data and WM_NCDESTROY deletes
 * it. WindowProc passes messages to Handle, which paints, lays out, runs page timers or turns
 * mouse input into DOM events. A press is remembered in m_pressed until the release decides
 * whether it was a click, and a click on an anchor goes on to CPageScript::Open. The document is
 * fetched from the browser for each message, since navigation can replace it.
 */
#include "page_view.h"

#include "dom_document.h"
#include "page_script.h"
#include "web_browser.h"

#include <windowsx.h>

namespace browser {

const char* const CPageView::kClassName = "Internet Explorer_Server";

namespace {

ATOM RegisterViewClass(WNDPROC proc)
{
    // The class is registered once per process; a failed registration leaves the atom at 0, so the
    // next view tries again.
    static ATOM atom = 0;
    if (atom)
        return atom;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = CPageView::kClassName;
    atom = ::RegisterClassExA(&wc);
    return atom;
}

COLORREF ColourOf(const CElement& element)
{
    const std::string& tag = element.Tag();
    if (tag == "A")
        return RGB(210, 225, 255);
    if (tag == "INPUT" || tag == "BUTTON")
        return RGB(225, 225, 225);
    if (tag == "OBJECT" || tag == "EMBED" || tag == "APPLET")
        return RGB(255, 230, 200);
    if (tag == "IMG")
        return RGB(220, 245, 220);
    if (tag == "MARQUEE")
        return RGB(255, 250, 200);
    return RGB(245, 245, 245);
}

} // namespace

HWND CPageView::Create(HWND parent, const RECT& box, CWebBrowser* browser)
{
    RegisterViewClass(WindowProc);
    auto* view = new CPageView(browser);
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP,
                                  box.left, box.top, box.right - box.left, box.bottom - box.top, parent, nullptr,
                                  ::GetModuleHandleA(nullptr), view);
    if (!hwnd)
        delete view;
    return hwnd;
}

CPageView::CPageView(CWebBrowser* browser) : m_browser(browser) {}

CPageView::~CPageView() = default;

// Searches this page first and then its frames depth first, stopping at the first match. The box
// is written only on success, and a frame's element is mapped from the frame's own view, so the
// result is in screen coordinates at any depth.
bool CPageView::FindElement(HWND view, const char* id, RECT& screenBox)
{
    auto* self = reinterpret_cast<CPageView*>(::GetWindowLongPtrA(view, GWLP_USERDATA));
    if (!self || !self->m_browser || !self->m_browser->Document())
        return false;
    CDocument* document = self->m_browser->Document();
    if (CElement* element = document->FindById(id)) {
        // An element that is not drawn does not end the search: one with the same id in a frame
        // can still be found.
        if (element->IsDrawn()) {
            screenBox = element->Box();
            ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&screenBox), 2);
            return true;
        }
    }
    for (CElement* frame : document->Frames())
        if (CWebBrowser* content = frame->ContentBrowser())
            if (content->View() && FindElement(content->View(), id, screenBox))
                return true;
    return false;
}

LRESULT CALLBACK CPageView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages that arrive before WM_NCCREATE, or after the pointer is cleared, find no object and
    // get default handling.
    auto* self = reinterpret_cast<CPageView*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        // This is the window's last message. The pointer is cleared first so that no later call
        // reaches the deleted object, and self must not be used from here on.
        delete self;
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // A C++ exception must not travel through the system's window dispatch, so a message whose
    // handling throws is answered with 0.
    try {
        return self->Handle(hwnd, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

LRESULT CPageView::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_SIZE:
        if (m_browser && m_browser->Document()) {
            // The low word of WM_SIZE's lParam is the new client width; the elements flow anew to
            // it and the whole view is repainted.
            m_browser->Document()->Layout(LOWORD(lParam));
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // The click that activates the window is also delivered to the page, not swallowed.
        return MA_ACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        Mouse(hwnd, message, wParam, lParam);
        return 0;
    case WM_TIMER:
        // Only ids from kTimerBase up belong to the page's script timers; lower ones are ignored.
        if (wParam >= CHtmlWindow::kTimerBase && m_browser && m_browser->Document())
            m_browser->Document()->Window()->OnTimer(wParam);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

void CPageView::Paint(HWND hwnd)
{
    // BeginPaint and EndPaint run even without a document: they validate the window, and without
    // them WM_PAINT would come again and again.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    if (m_browser && m_browser->Document()) {
        ::SetBkMode(dc, TRANSPARENT);
        HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        for (const auto& element : m_browser->Document()->Elements()) {
            // Frames are skipped because their content is drawn by a view of its own.
            if (!element->IsDrawn() || element->IsHidden() || element->IsFrame())
                continue;
            RECT box = element->Box();
            // Each brush is deleted right after use, so repainting does not use up GDI handles.
            HBRUSH brush = ::CreateSolidBrush(ColourOf(*element));
            ::FillRect(dc, &box, brush);
            ::DeleteObject(brush);
            ::FrameRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
            ::InflateRect(&box, -3, -2);
            const std::string label = element->Label();
            ::DrawTextA(dc, label.c_str(), -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        ::SelectObject(dc, oldFont);
    }
    ::EndPaint(hwnd, &ps);
}

void CPageView::Mouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_browser)
        return;
    // Handlers can navigate or close the page in the middle of an event, so the document and the
    // element hit are held by reference.
    winlib::ComPtr<CDocument> document(m_browser->Document());
    if (!document)
        return;
    MouseInfo mouse;
    // The macros keep the sign: x = -5, possible with more than one monitor or a captured mouse,
    // would read as 65531 through LOWORD.
    mouse.x = GET_X_LPARAM(lParam);
    mouse.y = GET_Y_LPARAM(lParam);
    mouse.keys = static_cast<int>(wParam & (MK_CONTROL | MK_SHIFT));
    POINT screen{mouse.x, mouse.y};
    ::ClientToScreen(hwnd, &screen);
    mouse.screenX = screen.x;
    mouse.screenY = screen.y;
    winlib::ComPtr<CElement> element(document->HitTest(POINT{mouse.x, mouse.y}));
    if (!element)
        return;
    if (message == WM_MOUSEMOVE) {
        // The old element hears mouseout before the new one hears mouseover; movement within one
        // element gives mousemove alone.
        if (element.get() != m_hover.get()) {
            if (m_hover)
                document->FireElementEvent(m_hover.get(), "mouseout", mouse);
            m_hover = element;
            document->FireElementEvent(element.get(), "mouseover", mouse);
        }
        document->FireElementEvent(element.get(), "mousemove", mouse);
        return;
    }
    mouse.button = 1;
    if (message == WM_LBUTTONDOWN) {
        // The page window takes the focus and the element becomes the active one
        // before the page hears of the press.
        if (::GetFocus() != hwnd)
            ::SetFocus(hwnd);
        document->SetActiveElement(element.get());
        m_pressed = element;
        document->FireElementEvent(element.get(), "mousedown", mouse);
        return;
    }
    document->FireElementEvent(element.get(), "mouseup", mouse);
    // A click needs press and release on the same element: pressed on A and released on B, B gets
    // mouseup and neither gets click. The comparison must come before the reset.
    const bool sameElement = element.get() == m_pressed.get();
    m_pressed.reset();
    if (!sameElement || document->IsClosed())
        return;
    // A false result means the page cancelled the click, and the link is then not followed. The
    // document is checked again because the click handler may have closed it.
    const bool proceed = document->FireElementEvent(element.get(), "click", mouse);
    if (proceed && element->Tag() == "A" && !document->IsClosed())
        FollowLink(*element);
}

void CPageView::FollowLink(CElement& anchor)
{
    const std::string href = anchor.Attribute("href");
    if (href.empty() || !m_browser)
        return;
    // The link is followed after the click's dispatch: no event is current then.
    const std::string target = anchor.Attribute("target");
    // An anchor without a target stays in its own frame, so "_self" is filled in; Open would take
    // an empty target as a request for a new window.
    CPageScript::Open(*m_browser, href, target.empty() ? "_self" : target, -1, -1);
}

} // namespace browser
