/*
 * Sorts each system dialog while it is being set up and carries the outcome out through messages
 * to the dialog itself. OnInitDialog picks the branch: a guard takes the dialog over, a useless
 * warning or script dialog is cancelled at once, and an Add Favorite dialog waits unseen. From
 * then on m_bHiddenUntilDecided and m_bClosing steer the show, position and paint handlers, which
 * keep the window off the screen while either is set. The close timer turns its ticks into posted
 * notices, and OnNotify acts on the first one that gets through. StopTimer ends that phase by
 * setting m_nRetries to kTimerStopped.
 */
#include "dialogs/aw_dialog_subclass.h"

#include "dialogs/dialog_decision_record.h"
#include "dialogs/dialog_kind.h"
#include "dialogs/dialog_looks.h"
#include "dialogs/dialog_suppression.h"
#include "dialogs/window_hiding.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/window_finding.h"

#include <memory>
#include <new>

namespace {

constexpr UINT_PTR kDeferredCloseTimer = 60909;
constexpr UINT_PTR kGuardRecheckTimer = 61166; // CertificateRecheckTimer
constexpr UINT kGuardRecheckMs = 200;
constexpr WPARAM kGuardRecheckDue = 999999;    // PopupStateMsg's parameter
constexpr UINT kTickMs = 100;
// After StartTimer, ticks one to nine each post a notice; the tenth gives up waiting, about 10 x
// 100 ms = one second later.
constexpr unsigned kTicks = 10;

// GetParent names the owner only for windows with the popup style, so an owned window without that
// style needs the second question.
HWND ParentOrOwner(HWND window)
{
    const HWND parent = ::GetParent(window);
    return parent ? parent : ::GetWindow(window, GW_OWNER);
}

// Posts the three in the order given, each being a button id or WM_CLOSE itself. As WM_CLOSE is
// 16, a button with id 16 cannot be passed here. The messages run after the calling handler has
// returned.
void PostDismissal(HWND dialog, UINT first, UINT second, UINT third)
{
    for (const UINT message : {first, second, third}) {
        if (message == WM_CLOSE)
            ::PostMessageA(dialog, WM_CLOSE, 0, 0);
        else
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(message, BN_CLICKED), 0);
    }
}

// The frame is enabled first because a modal dialog disables its owner, and a disabled window
// would come to the front without taking input.
void RaiseTopLevelOf(HWND window)
{
    const HWND top = window ? FindTopLevelFrame(window) : nullptr;
    if (!top)
        return;
    ::EnableWindow(top, TRUE);
    ::SetForegroundWindow(top);
}

} // namespace

void CAWDialogSubclass::AttachTo(HWND dialog)
{
    // The pointer owns the object until Subclass succeeds, so a failed attachment frees it and
    // leaves the dialog as it was.
    std::unique_ptr<CAWDialogSubclass> subclass(new (std::nothrow) CAWDialogSubclass());
    if (!subclass)
        return;
    // Noted once at creation, so that each later BandWindow call searches with the same fallback.
    subclass->m_hWndFallbackFrame = FallbackFrameNow();
    if (subclass->Subclass(dialog))
        winlib::ReleaseToWindow(std::move(subclass));
}

CAWDialogSubclass::~CAWDialogSubclass() = default;

const winlib::MessageTable<CAWDialogSubclass>& CAWDialogSubclass::MessageMap()
{
    using S = CAWDialogSubclass;
    // Two of the ids come from function calls, so the table is built at the first call and then
    // shared by all instances.
    static const winlib::MessageEntry<S> entries[] = {
        {WM_INITDIALOG, &S::OnInitDialog},
        {WM_TIMER, &S::OnTimer},
        {NotifyMsg(), &S::OnNotify},
        {PopupStateMsg(), &S::OnPopupState},
        {WM_COMMAND, &S::OnCommand},
        {WM_SHOWWINDOW, &S::OnShowWindow},
        {WM_WINDOWPOSCHANGING, &S::OnPositionChanging},
        {WM_NCACTIVATE, &S::OnKeepHidden},
        {WM_NCPAINT, &S::OnKeepHidden},
        {WM_ERASEBKGND, &S::OnKeepHidden},
        {WM_PAINT, &S::OnPaint},
        {WM_CLOSE, &S::OnClose},
        {WM_DESTROY, &S::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

HWND CAWDialogSubclass::BandWindow() const
{
    return BandWindowFor(Handle(), m_hWndFallbackFrame);
}

LRESULT CAWDialogSubclass::OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // With both state flags still false, the other handlers pass their messages on too, so a
    // disabled add-on leaves the dialog to its own procedure.
    if (ReadSetting(setting::Disabled)) {
        handled = false;
        return 0;
    }
    m_bOwned = ParentOrOwner(Handle()) != nullptr;
    // The dialog is recognised after its own handler has set it up, while it is still
    // hidden: Wine's message box gets its title, its icon and its real buttons (before,
    // it has all ten, id 4 among them) only in that handler. Windows fills them in the
    // same place, so this order loses nothing there.
    const LRESULT answer = DefaultProc(message, wParam, lParam);
    const HWND band = BandWindow();
    if (!band)
        return answer;
    // A guarded dialog is not sorted any further: its texts are not compared and neither state
    // flag gets set.
    m_guard = GuardDialog(Handle(), band);
    if (m_guard) {
        if (m_guard->WantsRecheck())
            ::SetTimer(Handle(), kGuardRecheckTimer, kGuardRecheckMs, nullptr);
        return answer;
    }
    const DialogLooks looks = ReadDialogLooks(Handle());
    const DialogTexts texts = CurrentDialogTexts();
    if (IsUselessWarning(looks, texts)) {
        CloseUselessWarning(band);
        return answer;
    }
    // A kind of 0 means no script dialog. JudgeScriptDialog sets m_bClosing if the dialog is to
    // go, and the next test then skips the Add Favorite check.
    if (const DWORD kind = ScriptDialogKind(looks, texts))
        JudgeScriptDialog(band, kind);
    if (!m_bClosing && IsAddFavorite(looks, texts)) {
        EnterHiddenUntilDecided();
        // Answering 0 keeps the dialog manager from moving the keyboard focus into a dialog that
        // is still hidden.
        return 0;
    }
    return answer;
}

void CAWDialogSubclass::CloseUselessWarning(HWND band)
{
    // The band is asked first and then told the outcome either way, closed or merely found.
    // m_bClosing stays false here, so no timer repeats the cancel.
    const bool close = ::SendMessageA(band, NotifyMsg(), 0, kNotifyUselessWarningAsk) != 0;
    ::SendMessageA(band, NotifyMsg(), 0, close ? kNotifyUselessWarningClosed : kNotifyUselessWarningFound);
    if (!close)
        return;
    ::ShowWindow(Handle(), SW_HIDE);
    ::PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    HideForGood();
}

void CAWDialogSubclass::JudgeScriptDialog(HWND band, DWORD kind)
{
    CDialogDecisionRequest request(kind);
    if (!request.Send(band))
        return;
    // Recorded before the cancel is posted, while the dialog is sure to exist still.
    RecordDialogSuppression(Handle(), band, request.Record().category, kind, request.Record().origin);
    // Cancelled while it is being set up, the dialog ends before its modal loop would show
    // it. Only the cancel is dispatched now: each further command would overwrite the result
    // the page gets. Should the dialog survive it, the timer dismisses it for good.
    m_bClosing = true;
    // The count has to leave kTimerStopped: with that value the first tick would already end the
    // wait, and OnNotify would ignore the notices.
    m_nRetries = 0;
    StartTimer();
    ::PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // A dialog that has a parent or owner gets the frame above it enabled again in OnDestroy; one
    // without has to raise the band's frame here.
    if (!m_bOwned)
        RaiseTopLevelOf(band);
    HideForGood();
}

void CAWDialogSubclass::EnterHiddenUntilDecided()
{
    m_bHiddenUntilDecided = true;
    ClearVisibleStyle();
    // Tells ShowAgain that the style was taken away and that the window needs a real ShowWindow
    // call.
    m_bStyleStripped = true;
    m_nRetries = 0;
    StartTimer();
}

LRESULT CAWDialogSubclass::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // The guard's timer fires once: it is killed here, and the recheck goes on through a posted
    // message to OnPopupState.
    if (wParam == kGuardRecheckTimer && m_guard) {
        ::KillTimer(Handle(), kGuardRecheckTimer);
        ::PostMessageA(Handle(), PopupStateMsg(), kGuardRecheckDue, 0);
        return 0;
    }
    if (wParam != kDeferredCloseTimer) {
        // A tick of the dialog's own timers also prods the decision, then goes on to the dialog.
        // The guard's id without a guard is passed on with no notice.
        if (wParam != kGuardRecheckTimer)
            ::PostMessageA(Handle(), NotifyMsg(), 0, 0);
        handled = false;
        return 0;
    }
    // Clearing the queue before posting keeps notices from piling up when the dialog is slow to
    // dispatch them.
    RemoveWaitingNotices();
    // From 0, tick one makes the count 1 and posts; tick nine makes it 9 and posts; tick ten makes
    // it 10 and falls through. At kTimerStopped the first test fails, so the count is not raised.
    if (m_nRetries < kTicks && ++m_nRetries < kTicks) {
        ::PostMessageA(Handle(), NotifyMsg(), 0, 0);
        return 0;
    }
    // No decision came in time: the dialog the user may have asked for appears, and one
    // judged unsolicited goes now, rather than stay up unseen.
    StopTimer();
    if (m_bHiddenUntilDecided && !m_bClosing)
        ShowAgain();
    else if (m_bClosing)
        DismissOwned();
    return 0;
}

LRESULT CAWDialogSubclass::OnNotify(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_bHiddenUntilDecided && !m_bClosing) {
        // Stopped before the decision is made. Once DecideAddFavorite has set m_bClosing, a
        // further notice finds kTimerStopped and posts no second dismissal.
        StopTimer();
        DecideAddFavorite();
    } else if (m_bClosing && m_nRetries != kTimerStopped) {
        StopTimer();
        DismissOwned();
    } else {
        handled = false;
    }
    return 0;
}

LRESULT CAWDialogSubclass::OnPopupState(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // The same message with another parameter, or without a guard, is not meant for this handler
    // and travels on.
    if (wParam != kGuardRecheckDue || !m_guard) {
        handled = false;
        return 0;
    }
    m_guard->RecheckDue();
    return 0;
}

LRESULT CAWDialogSubclass::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD command = LOWORD(wParam);
    // The guard is asked about Yes and No only; when FilterCommand returns true the command is
    // swallowed and the dialog never sees it.
    handled = m_guard && (command == IDYES || command == IDNO) && m_guard->FilterCommand(command);
    return 0;
}

void CAWDialogSubclass::DecideAddFavorite()
{
    const HWND band = BandWindow();
    CDialogDecisionRequest request(kDialogAddFavorite);
    // Without a band, or without a decision to close, the dialog has to appear, since nothing else
    // would bring it back after the timer was stopped.
    if (!band || !request.Send(band)) {
        ShowAgain();
        return;
    }
    RecordDialogSuppression(Handle(), band, request.Record().category, kDialogAddFavorite, request.Record().origin);
    m_bClosing = true;
    PostDismissal(Handle(), IDNO, IDCANCEL, WM_CLOSE);
    const HWND foreground = ::GetForegroundWindow();
    // If the window in front has an owner, that owner is kept, otherwise the front window itself.
    // OnFinalMessage raises it after the dialog has gone.
    const HWND owner = foreground ? ::GetWindow(foreground, GW_OWNER) : nullptr;
    m_hWndRestore = owner ? owner : foreground;
}

void CAWDialogSubclass::ShowAgain()
{
    // Has to be cleared before the window is shown, or OnShowWindow and OnPositionChanging would
    // undo the show below.
    m_bHiddenUntilDecided = false;
    const HWND dialog = Handle();
    // Shown through ShowWindow rather than by putting WS_VISIBLE back first: with the style
    // already set, Wine takes the later SWP_SHOWWINDOW for a window already shown and never
    // maps it on the screen.
    if (m_bStyleStripped) {
        m_bStyleStripped = false;
        ::ShowWindow(dialog, SW_SHOWNORMAL);
    }
    ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    ::InvalidateRect(dialog, nullptr, TRUE);
    ::SetForegroundWindow(dialog);
}

void CAWDialogSubclass::DismissOwned()
{
    PostDismissal(Handle(), IDCANCEL, WM_CLOSE, IDNO);
    RaiseTopLevelOf(BandWindow());
}

LRESULT CAWDialogSubclass::OnShowWindow(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // A nonzero wParam means the window is about to be shown. The message is swallowed, so the
    // dialog's own procedure does not react to a show that is not to happen.
    if (IsKeptHidden() && wParam) {
        ClearVisibleStyle();
        return 0;
    }
    if (m_bClosing && !wParam)
        return ::DefWindowProcA(Handle(), message, wParam, lParam);
    handled = false;
    return 0;
}

// The modal loop shows a dialog through SetWindowPos once its set-up is done; taking the
// show flag off there keeps one that is being decided or closed from ever being drawn.
LRESULT CAWDialogSubclass::OnPositionChanging(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    // Left unhandled on purpose: the flags are changed in place, and the dialog's own procedure
    // carries on with the changed structure.
    handled = false;
    if (IsKeptHidden() && lParam)
        reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
    return 0;
}

LRESULT CAWDialogSubclass::OnKeepHidden(UINT message, WPARAM, LPARAM, bool& handled)
{
    if (!IsKeptHidden()) {
        handled = false;
        return 0;
    }
    ClearVisibleStyle();
    // A nonzero answer reports the background as erased and lets the caption change its activation
    // state; WM_NCPAINT is answered with 0.
    return message == WM_NCPAINT ? 0 : 1;
}

LRESULT CAWDialogSubclass::OnPaint(UINT, WPARAM, LPARAM, bool& handled)
{
    if (!IsKeptHidden()) {
        handled = false;
        return 0;
    }
    // The empty paint validates the update region; without it the system would keep sending
    // WM_PAINT.
    PAINTSTRUCT paint{};
    ::BeginPaint(Handle(), &paint);
    ::EndPaint(Handle(), &paint);
    return 0;
}

LRESULT CAWDialogSubclass::OnClose(UINT, WPARAM, LPARAM, bool& handled)
{
    // Once a close is under way, no later tick should post further commands.
    if (m_bClosing)
        StopTimer();
    handled = false;
    return 0;
}

LRESULT CAWDialogSubclass::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_bClosing) {
        StopTimer();
        // Looked up here because the link to the parent or owner is still there during WM_DESTROY.
        if (const HWND above = ParentOrOwner(Handle())) {
            const HWND top = FindTopLevelFrame(above);
            ::EnableWindow(top, TRUE);
            ::SetActiveWindow(top);
        }
    }
    handled = false;
    return 0;
}

void CAWDialogSubclass::OnFinalMessage(HWND hwnd)
{
    // The handle was stored when the decision was made, and that window may have been destroyed
    // since.
    if (m_hWndRestore && ::IsWindow(m_hWndRestore)) {
        ::EnableWindow(m_hWndRestore, TRUE);
        ::SetForegroundWindow(m_hWndRestore);
    }
    SubclassImpl::OnFinalMessage(hwnd);
}

void CAWDialogSubclass::StartTimer()
{
    ::SetTimer(Handle(), kDeferredCloseTimer, kTickMs, nullptr);
}

void CAWDialogSubclass::StopTimer()
{
    // A notice posted by an earlier tick would otherwise still arrive after the timer was stopped.
    RemoveWaitingNotices();
    m_nRetries = kTimerStopped;
    ::KillTimer(Handle(), kDeferredCloseTimer);
}

void CAWDialogSubclass::RemoveWaitingNotices()
{
    MSG waiting{};
    // Equal lower and upper bounds limit the removal to this one message, so commands waiting for
    // the dialog stay queued.
    while (::PeekMessageA(&waiting, Handle(), NotifyMsg(), NotifyMsg(), PM_REMOVE)) {
    }
}

void CAWDialogSubclass::ClearVisibleStyle()
{
    ClearVisibleStyleOf(Handle());
}

void CAWDialogSubclass::HideForGood()
{
    HideAndDispatchWaiting(Handle());
}
