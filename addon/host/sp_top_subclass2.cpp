/*
 * Runs a browser frame in one of two modes, chosen by m_bHidden. SubclassFrame attaches the object
 * and leaves it to the window; from then on the handlers in MessageMap see each listed message
 * first and set handled to false to pass it on. An ordinary frame mostly passes messages on, while
 * a hidden one swallows showing, painting and activation until it closes or Release turns it
 * ordinary. Frames cooperate through PopupStateMsg and the shared hQueryOwner, which ordinary
 * frames set on activation and hidden frames read to hand the activation back.
 */
#include "host/sp_top_subclass2.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/override_keys.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "foundation/windows_platform.h"
#include "resources/resource.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Where a hidden frame sits while it is "shown".
constexpr int kOffScreen = -1000;
constexpr int kStandardOrigin = 10;
constexpr int kStandardMaxWidth = 800;
constexpr int kStandardMaxHeight = 600;
constexpr int kPlausibleMinimum = 100;
constexpr UINT kHiddenFrameGraceMs = 2000;
constexpr UINT kHiddenFrameMaxLifetimeMs = 10000;
// Accompanies minimising, maximising and restoring (SWP_STATECHANGED).
constexpr UINT kSwpStateChanged = 0x8000;
constexpr DWORD kSettleMs = 5;

HWND WindowFrom(LPARAM lParam)
{
    return reinterpret_cast<HWND>(lParam);
}

HWND QueryOwner()
{
    // The shared state holds the handle as 32 bits. Window handles have no more significant bits
    // than that, so the round trip through SetQueryOwner loses nothing.
    return static_cast<HWND>(ULongToHandle(GetSharedState().hQueryOwner));
}

void SetQueryOwner(HWND frame)
{
    GetSharedState().hQueryOwner = HandleToUlong(frame);
}

// Dispatches what is already queued for this thread before the focus moves.
void Settle()
{
    PumpAndSleep(kSettleMs);
}

bool IsHeldPopupFrame(HWND window)
{
    // Sent, not posted, because the answer is needed at once; the caller waits for the frame's
    // thread. Null counts as not held.
    return window && ::SendMessageA(window, PopupStateMsg(), kFrameAskState, 0) == kFrameHiddenPopup;
}

bool KeyIsDown(int key)
{
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

// The user drags a border: the primary button is down and the cursor is one of the
// system's sizing cursors.
bool UserDragsBorder()
{
    // GetAsyncKeyState reports physical buttons, so with swapped buttons the primary one is
    // VK_RBUTTON.
    if (!KeyIsDown(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON))
        return false;
    const HCURSOR cursor = ::GetCursor();
    for (const LPCSTR id : {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL}) {
        // The null test keeps a missing cursor from matching a LoadCursorA that failed and
        // returned null too.
        if (cursor && cursor == ::LoadCursorA(nullptr, id))
            return true;
    }
    return false;
}

int ScreenWidth()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

// Sets a flag for the duration of a scope and puts the earlier value back.
class FlagScope {
public:
    // Putting back the earlier value, not false, makes nesting work: when an inner scope ends
    // inside an outer one, the flag stays true until the outer one ends.
    explicit FlagScope(bool& flag) noexcept : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    const bool m_previous;
};

} // namespace

RECT StandardFrameRect(int screenWidth, int screenHeight)
{
    // On a 1024 by 768 screen this gives 682 by 512, so the rectangle (10, 10, 692, 522). On 1920
    // by 1080 both limits apply and it is (10, 10, 810, 610).
    const int width = std::min(screenWidth * 2 / 3, kStandardMaxWidth);
    const int height = std::min(screenHeight * 2 / 3, kStandardMaxHeight);
    return RECT{kStandardOrigin, kStandardOrigin, kStandardOrigin + width, kStandardOrigin + height};
}

bool IsPlausibleFrameRect(const RECT& rect, int screenWidth, int screenHeight)
{
    const auto within = [](LONG value, int limit) { return value >= 0 && value <= limit; };
    // The limits count as inside. On a 1024 by 768 screen (100, 80, 400, 280) passes; (-4, -4,
    // 1028, 740) fails for its negative corner, and (0, 0, 99, 300) for its width of 99.
    return within(rect.left, screenWidth) && within(rect.right, screenWidth) && within(rect.top, screenHeight) &&
           within(rect.bottom, screenHeight) && rect.bottom - rect.top >= kPlausibleMinimum &&
           rect.right - rect.left >= kPlausibleMinimum;
}

UINT HiddenFrameLifetime(DWORD closeWaitTime)
{
    // Saturating, so that a huge stored value cannot wrap round to a short life.
    const DWORD wait = std::min<DWORD>(closeWaitTime, kHiddenFrameMaxLifetimeMs);
    // A stored 3000 gives 5000 ms; 9000 would give 11000 and is cut to 10000.
    return std::min<UINT>(wait + kHiddenFrameGraceMs, kHiddenFrameMaxLifetimeMs);
}

// The origin is kept twice: m_hWndOrigin is spent by the first hand-over of the activation, while
// m_hWndOriginForFocus remains for OkToActivate. The origin's top-level frame is looked up now, so
// that kFrameOriginQuits can be matched later without asking a window that may be gone.
CSPTopSubclass2::CSPTopSubclass2(bool hidden, HWND origin) noexcept
    : m_bHidden(hidden),
      m_hWndOrigin(origin),
      m_hWndOriginForFocus(origin),
      m_hWndOriginFrame(hidden ? FindTopLevelFrame(origin) : nullptr)
{
}

bool CSPTopSubclass2::SubclassFrame(HWND frame, bool hidden, HWND origin)
{
    // A failed allocation or a failed Subclass returns false, and the unique_ptr then frees the
    // object. Only after success does ownership pass to the window.
    std::unique_ptr<CSPTopSubclass2> subclass(new (std::nothrow) CSPTopSubclass2(hidden, origin));
    if (!subclass || !subclass->Subclass(frame))
        return false;
    subclass->ExtendSystemMenu();
    winlib::ReleaseToWindow(std::move(subclass));
    return true;
}

const winlib::MessageTable<CSPTopSubclass2>& CSPTopSubclass2::MessageMap()
{
    // PopupStateMsg is registered at run time, so the table is made at the first message.
    static const winlib::MessageEntry<CSPTopSubclass2> entries[] = {
        {WM_NCCREATE, &CSPTopSubclass2::OnNcCreate},
        {WM_SHOWWINDOW, &CSPTopSubclass2::OnShowWindow},
        {WM_NCACTIVATE, &CSPTopSubclass2::OnNcActivate},
        {WM_ACTIVATE, &CSPTopSubclass2::OnActivate},
        {WM_NCPAINT, &CSPTopSubclass2::OnPaintMessage},
        {WM_PAINT, &CSPTopSubclass2::OnPaintMessage},
        {WM_ERASEBKGND, &CSPTopSubclass2::OnPaintMessage},
        {WM_INITMENUPOPUP, &CSPTopSubclass2::OnInitMenuPopup},
        {WM_CLOSE, &CSPTopSubclass2::OnClose},
        {WM_SYSCOMMAND, &CSPTopSubclass2::OnSysCommand},
        {WM_WINDOWPOSCHANGING, &CSPTopSubclass2::OnWindowPosChanging},
        {WM_ENTERSIZEMOVE, &CSPTopSubclass2::OnSizeMove},
        {WM_EXITSIZEMOVE, &CSPTopSubclass2::OnSizeMove},
        {WM_COMMAND, &CSPTopSubclass2::OnCommand},
        {WM_TIMER, &CSPTopSubclass2::OnTimer},
        {PopupStateMsg(), &CSPTopSubclass2::OnPopupState},
        {WM_CREATE, &CSPTopSubclass2::OnCreate},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CSPTopSubclass2::ExtendSystemMenu()
{
    // With FALSE the call returns this window's own copy of the system menu, so the new items do
    // not appear in other windows. Their command ids must have the low four bits clear, because
    // OnSysCommand masks those off before comparing.
    const HMENU menu = ::GetSystemMenu(Handle(), FALSE);
    if (!menu)
        return;
    // Each goes in at the top, so the menu reads: normal window, onto screen, separator.
    const std::string onScreen = LoadResourceString(IDS_FORCE_ONTO_SCREEN);
    const std::string normal = LoadResourceString(IDS_MAKE_NORMAL_WINDOW);
    ::InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    ::InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kSysCommandForceOntoScreen, onScreen.c_str());
    ::InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kSysCommandMakeNormalWindow, normal.c_str());
}

LRESULT CSPTopSubclass2::OnNcCreate(UINT, WPARAM, LPARAM, bool& handled)
{
    // The lifetime starts at the frame's birth, so the subclass has to be attached before
    // WM_NCCREATE arrives.
    if (m_bHidden)
        ::SetTimer(Handle(), kCloseTimerId, HiddenFrameLifetime(ReadSetting(setting::CloseWaitTime)), nullptr);
    handled = false;
    return 0;
}

LRESULT CSPTopSubclass2::OnShowWindow(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (!m_bHidden) {
        handled = false;
        return 0;
    }
    // Only the first showing saves the rectangle; a second save would record the off-screen place.
    // A frame at (100, 80, 400, 280) is saved as such and moved to (-1000, -1000) with its size of
    // 300 by 200 kept, and Release or MoveBackBeforeClosing uses the saved values later.
    if (wParam && !m_bMovedOff) {
        ::GetWindowRect(Handle(), &m_rcSaved);
        ::MoveWindow(Handle(), kOffScreen, kOffScreen, m_rcSaved.right - m_rcSaved.left,
                     m_rcSaved.bottom - m_rcSaved.top, FALSE);
        m_bMovedOff = true;
    }
    return 0;
}

LRESULT CSPTopSubclass2::OnNcActivate(UINT, WPARAM, LPARAM, bool& handled)
{
    // A hidden frame takes the message, so the default drawing of an active or inactive title bar
    // does not happen.
    handled = m_bHidden;
    return 0;
}

LRESULT CSPTopSubclass2::OnActivate(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (!m_bHidden) {
        // An ordinary frame records itself as the one the user activated last, for held popups to
        // read. Losing the activation also ends any sizing by the user, in case WM_EXITSIZEMOVE
        // does not come.
        if (wParam)
            SetQueryOwner(Handle());
        else
            m_bUserSizing = false;
        handled = false;
        return 0;
    }
    if (LOWORD(wParam) == WA_INACTIVE)
        return 0;
    // A held popup never keeps the activation: it goes to the browser window the user
    // activated last, or else to the window that opened the popup.
    const HWND owner = QueryOwner();
    if (::IsWindow(owner) && owner != Handle()) {
        // The shared owner and the origin are both spent before the request is posted, so the same
        // target is not used again at the next activation. Posting lets the current activation
        // finish before ActivateOther moves the foreground.
        SetQueryOwner(nullptr);
        m_hWndOrigin = nullptr;
        ::PostMessageA(Handle(), PopupStateMsg(), kFrameActivateOther, reinterpret_cast<LPARAM>(owner));
    } else if (::IsWindow(m_hWndOrigin) && m_hWndOrigin != Handle()) {
        const HWND origin = m_hWndOrigin;
        m_hWndOrigin = nullptr;
        SetQueryOwner(nullptr);
        ::PostMessageA(Handle(), PopupStateMsg(), kFrameActivateOther, reinterpret_cast<LPARAM>(origin));
    }
    return 0;
}

LRESULT CSPTopSubclass2::OnPaintMessage(UINT message, WPARAM, LPARAM, bool& handled)
{
    if (!m_bHidden) {
        handled = false;
        return 0;
    }
    // BeginPaint and EndPaint validate the update region; without them Windows would go on
    // generating WM_PAINT for it. Nothing is drawn, and the frame is hidden again right after.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        ::BeginPaint(Handle(), &paint);
        ::EndPaint(Handle(), &paint);
    }
    ::ShowWindow(Handle(), SW_HIDE);
    // 1 tells the caller that the background has been erased, so it is not asked for again in
    // BeginPaint.
    return message == WM_ERASEBKGND ? 1 : 0;
}

LRESULT CSPTopSubclass2::OnInitMenuPopup(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    if (m_bHidden)
        return 0;
    // The default handling runs first, so that whatever it does to the menu items cannot undo the
    // greying below.
    const LRESULT answer = DefaultProc(message, wParam, lParam);
    // The high word is set only for the window menu; other popup menus are left alone.
    if (HIWORD(lParam)) {
        // The toolbar knows whether the browser shows its bars; without it the item is
        // of no use.
        const HWND toolbar = FindToolbar(Handle());
        if (!toolbar || ::SendMessageA(toolbar, NotifyMsg(), wParam, kNotifySystemMenuOpens) != 1)
            ::EnableMenuItem(reinterpret_cast<HMENU>(wParam), kSysCommandMakeNormalWindow, MF_BYCOMMAND | MF_GRAYED);
    }
    return answer;
}

LRESULT CSPTopSubclass2::OnClose(UINT, WPARAM, LPARAM, bool& handled)
{
    // While the frame and its toolbar are all still there, a held popup gets recorded.
    if (const HWND queryWindow = FindDescendantByClass(Handle(), names::kQueryWindowClass))
        ::SendMessageA(queryWindow, PopupStateMsg(), kQueryFrameCloses, 0);
    if (m_bHidden)
        MoveBackBeforeClosing();
    handled = false;
    return 0;
}

void CSPTopSubclass2::Release()
{
    if (!m_bHidden)
        return;
    // Cleared first: the style change, move and showing below send messages back to this object,
    // and while the flag is set its handlers would swallow them. Stopping the timer matters as
    // much, or the frame now let go would still be closed at its time limit.
    m_bHidden = false;
    ::KillTimer(Handle(), kCloseTimerId);
    ::SetWindowLongPtrA(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrA(Handle(), GWL_EXSTYLE) & ~kHiddenFrameExStyle);
    // A frame not shown so far was never moved, so it is left for the browser to show in its own
    // time.
    if (m_bMovedOff) {
        m_bMovedOff = false;
        if (!IsPlausibleFrameRect(m_rcSaved, ScreenWidth(), ScreenHeight()))
            m_rcSaved = StandardFrameRect(ScreenWidth(), ScreenHeight());
        // Marks the move as ours, so that PageResizeRefused lets it through.
        const FlagScope systemChange(m_bSystemChange);
        ::SetWindowPos(Handle(), nullptr, m_rcSaved.left, m_rcSaved.top, m_rcSaved.right - m_rcSaved.left,
                       m_rcSaved.bottom - m_rcSaved.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // It was shown already, and hid itself at its first paint.
        ::ShowWindow(Handle(), SW_SHOWNA);
    }
}

void CSPTopSubclass2::MoveBackBeforeClosing()
{
    // Not visible, so that the move does not show it.
    ::SetWindowLongPtrA(Handle(), GWL_STYLE, ::GetWindowLongPtrA(Handle(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE));
    if (!m_bMovedOff)
        return;
    // The browser remembers a closing window's place for the next one it opens.
    if (!IsPlausibleFrameRect(m_rcSaved, ScreenWidth(), ScreenHeight()))
        m_rcSaved = StandardFrameRect(ScreenWidth(), ScreenHeight());
    const FlagScope systemChange(m_bSystemChange);
    ::MoveWindow(Handle(), m_rcSaved.left, m_rcSaved.top, m_rcSaved.right - m_rcSaved.left,
                 m_rcSaved.bottom - m_rcSaved.top, FALSE);
}

LRESULT CSPTopSubclass2::OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // Windows uses the low four bits of the command internally. A maximise can arrive as 0xF032,
    // for example, and only the masked 0xF030 equals SC_MAXIMIZE.
    switch (wParam & 0xFFF0) {
    case kSysCommandMakeNormalWindow:
        if (const HWND toolbar = FindToolbar(Handle()))
            ::SendMessageA(toolbar, NotifyMsg(), 0, kNotifyMakeNormal);
        return 0;
    case kSysCommandForceOntoScreen:
        ForceOntoScreen();
        return 0;
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        return DuringSystemChange(message, wParam, lParam);
    default:
        return DefaultProc(message, wParam, lParam);
    }
}

LRESULT CSPTopSubclass2::DuringSystemChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default procedure sends WM_WINDOWPOSCHANGING from inside this call, so the flag has to
    // stay up until it returns; otherwise the resize guard could take the change for a page's.
    const FlagScope systemChange(m_bSystemChange);
    return DefaultProc(message, wParam, lParam);
}

void CSPTopSubclass2::ForceOntoScreen()
{
    // Sent, so the restore is complete before the frame is placed. It passes through OnSysCommand,
    // which raises the system-change flag for it.
    if (::IsIconic(Handle()) || ::IsZoomed(Handle()))
        ::SendMessageA(Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    const RECT standard = StandardFrameRect(ScreenWidth(), ScreenHeight());
    const FlagScope systemChange(m_bSystemChange);
    ::SetWindowPos(Handle(), HWND_TOP, standard.left, standard.top, standard.right - standard.left,
                   standard.bottom - standard.top, SWP_SHOWWINDOW | SWP_NOCOPYBITS);
}

LRESULT CSPTopSubclass2::OnWindowPosChanging(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // The override key comes before everything else: while it is down, even a hidden frame passes
    // the request on unchanged.
    if (IsOverrideKeyDown()) {
        handled = false;
        return 0;
    }
    if (m_bHidden)
        return 0;
    auto* request = reinterpret_cast<WINDOWPOS*>(lParam);
    // A frame that is not visible yet is exempt, so the browser can size and place it freely
    // before showing it.
    if (!request || !::IsWindowVisible(Handle()) || !PageResizeRefused(*request)) {
        handled = false;
        return 0;
    }
    // Only the size and position are cancelled. Other parts of the same request, such as a change
    // of z-order, still reach the default procedure.
    request->flags |= SWP_NOSIZE | SWP_NOMOVE;
    return DefaultProc(message, wParam, lParam);
}

// The resize guard: a change that no system command, no user and nothing of ours asked
// for comes from a page; the toolbar says whether pages may resize their window.
bool CSPTopSubclass2::PageResizeRefused(WINDOWPOS& request)
{
    // The tests that need no other window come first; the toolbar is asked by a blocking message
    // only for a change that none of them explains.
    if (m_bSystemChange || m_bUserSizing || (request.flags & kSwpStateChanged))
        return false;
    if (UserDragsBorder())
        return false;
    // A request that neither moves nor sizes, such as a pure z-order change, has nothing to
    // refuse.
    if ((request.flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE))
        return false;
    RECT current{};
    ::GetWindowRect(Handle(), &current);
    // With the frame at (100, 80, 400, 280), a request for x 100, y 80, 300 by 200 changes nothing
    // and passes; 500 by 200 goes on to the toolbar.
    if (request.x == current.left && request.y == current.top && request.x + request.cx == current.right &&
        request.y + request.cy == current.bottom)
        return false;
    const HWND toolbar = FindToolbar(Handle());
    // Without a toolbar the change is allowed, and so is one that the toolbar answers with
    // anything but 0.
    return toolbar && ::SendMessageA(toolbar, NotifyMsg(), 0, kNotifyResizeAllowed) == 0;
}

LRESULT CSPTopSubclass2::OnSizeMove(UINT message, WPARAM, LPARAM, bool& handled)
{
    // True between the enter and exit messages of the sizing loop, which also covers moves and
    // sizing by keyboard that UserDragsBorder would not notice.
    m_bUserSizing = message == WM_ENTERSIZEMOVE;
    handled = false;
    return 0;
}

LRESULT CSPTopSubclass2::OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // Raised while the browser handles the command, so a kFrameInCommand query that arrives during
    // that call gets 1.
    const FlagScope inCommand(m_bInCommand);
    return DefaultProc(message, wParam, lParam);
}

LRESULT CSPTopSubclass2::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // Timers with other ids belong to the frame itself and are passed on. Ours fires once: the
    // posted WM_CLOSE goes through OnClose, which moves the frame back before it closes.
    if (wParam != kCloseTimerId) {
        handled = false;
        return 0;
    }
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
    ::KillTimer(Handle(), kCloseTimerId);
    return 0;
}

LRESULT CSPTopSubclass2::OnPopupState(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    switch (wParam) {
    case kFrameAskState:
        return m_bHidden ? kFrameHiddenPopup : kFrameSubclassed;
    case kFrameActivateOther:
        ActivateOther(WindowFrom(lParam));
        return 0;
    case kFrameInCommand:
        return m_bInCommand ? 1 : 0;
    case kFrameOkToActivate:
        OkToActivate();
        return 0;
    case kFrameNotThePopup:
        Release();
        return 0;
    case kFrameOriginQuits:
        // The test for null keeps a frame without a known origin from matching a null lParam and
        // closing.
        if (m_bHidden && m_hWndOriginFrame && m_hWndOriginFrame == WindowFrom(lParam)) {
            ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
            ::KillTimer(Handle(), kCloseTimerId);
        }
        return 0;
    default:
        return 0;
    }
}

// TCS_ACTIVATE_OTHER.
void CSPTopSubclass2::ActivateOther(HWND window)
{
    if (!::IsWindow(window))
        return;
    // Nothing to move; the queued messages are still dispatched.
    if (::GetForegroundWindow() == window) {
        Settle();
        return;
    }
    // NT 4 refuses to move the foreground away from a window that is active elsewhere.
    if (IsWindowsNT4() && FindTopLevelFrame(::GetActiveWindow()) != ::GetForegroundWindow())
        return;
    ::SetForegroundWindow(window);
    Settle();
}

// TCS_OK_TO_ACTIVATE: a held popup was recorded; the activation goes back where the user
// was working.
void CSPTopSubclass2::OkToActivate()
{
    const HWND self = Handle();
    // Uses the handle that is never cleared, since OnActivate may already have spent m_hWndOrigin.
    // If the opener is gone, the activation stays where it is.
    HWND origin = FindTopLevelFrame(m_hWndOriginForFocus);
    if (!::IsWindow(origin))
        return;
    if (IsHeldPopupFrame(origin)) {
        // Opened by another held popup: that one passes it on.
        ::PostMessageA(origin, PopupStateMsg(), kFrameOkToActivate, 0);
        return;
    }
    const HWND foreground = FindTopLevelFrame(::GetForegroundWindow());
    const HWND owner = QueryOwner();
    const bool foregroundHeld = IsHeldPopupFrame(foreground);
    // A held popup has the foreground although the user last worked in another browser frame, so
    // that frame gets it back. This frame as owner is excluded, because handing the activation to
    // itself would achieve nothing.
    if (foregroundHeld && owner && owner != self) {
        Settle();
        ::SetForegroundWindow(owner);
        if (IsWindowsNT4()) {
            Settle();
            ::SetActiveWindow(owner);
        }
        return;
    }
    // Self stands here for any held popup in the foreground, not just this one. Outside NT 4 that
    // alone sends the foreground to the opener; if an ordinary window has it, the user is working
    // there and nothing changes.
    HWND target = foregroundHeld ? self : foreground;
    if (!IsWindowsNT4()) {
        if (target == self) {
            Settle();
            ::SetForegroundWindow(origin);
        }
        return;
    }
    if (foregroundHeld && owner && IsHeldPopupFrame(owner)) {
        target = nullptr;
        origin = nullptr;
        SetQueryOwner(nullptr);
    }
    // On NT 4 a third window in the foreground is confirmed as both foreground and active, and the
    // opener gets nothing.
    if (target && target != self && target != origin) {
        if (::IsWindow(target)) {
            Settle();
            ::SetForegroundWindow(target);
            Settle();
            ::SetActiveWindow(target);
        }
        return;
    }
    const HWND active = FindTopLevelFrame(::GetActiveWindow());
    // Another frame of this thread is active, so the opener must not take the activation from it.
    if (active && active != origin && active != self)
        return;
    Settle();
    ::SetForegroundWindow(origin);
    Settle();
    ::SetActiveWindow(origin);
}

// The creation hook gives a hidden frame its style before the frame exists, but Wine sets
// the style of the creation request again after the hook; by WM_CREATE it stays.
LRESULT CSPTopSubclass2::OnCreate(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    if (m_bHidden)
        ::SetWindowLongPtrA(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | kHiddenFrameExStyle);
    return 0;
}
