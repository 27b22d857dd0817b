/*
 * Raises the browser's modal dialogs and records how each one ended and who ended it. While a
 * dialog runs, two hooks on the calling thread watch it: one learns its window handle at creation
 * and starts the time-out at its first activation, the other notes when it becomes visible. The
 * time-out posts the default command, and a press by the user must be marked while the dialog is
 * still open; an ending with neither mark is put down to the add-on. State of the running dialog
 * belongs to its thread and is saved and restored for nesting, while the tables of open and ended
 * dialogs are shared under one lock.
 */
#include "script_dialogs.h"

#include "activity.h"
#include "resource.h"
#include "transcript.h"

#include <commctrl.h>

#include <map>

namespace browser {

const char* const CScriptDialogs::kIETitle = "Microsoft Internet Explorer";
const char* const CScriptDialogs::kPromptTitle = "Explorer User Prompt";
const char* const CScriptDialogs::kVBScriptTitle = "VBScript: Message";
const char* const CScriptDialogs::kAddFavoriteTitle = "Add Favorite";
const char* const CScriptDialogs::kHomePageTitle = "Home Page";
const char* const CScriptDialogs::kHtmlFrameClass = "Internet Explorer_TridentDlgFrame";
const char* const CScriptDialogs::kSecurityWarningTitle = "Security Warning";

namespace {

const char* const kUselessText = "Your current security settings prohibit running ActiveX controls on this page.  As a "
                                 "result, the page may not display correctly.";
const char* const kClosePromptText =
    "The Web page you are viewing is trying to close the window.\n\nDo you want to close this window?";

// Read when a dialog is first activated, so a change does not affect a time-out that is already
// running.
DWORD g_timeoutMs = 3000;

// The two marks are set while the dialog is open and read once at its end. Both may be set, and
// then the user's press wins.
struct OpenDialog {
    std::string title;
    bool pressedByUser = false;
    bool timedOut = false;
};

// Guards g_open and g_ended. The dialog's thread writes both, while marking a press or looking up
// an ended dialog may happen on another thread.
std::mutex g_lock;
std::map<HWND, OpenDialog> g_open;
// In order of ending, so a nested dialog stands before the one it was raised over.
std::vector<DialogRecord> g_ended;

// State of the dialog being shown on this thread (dialogs nest: the add-on may show
// its own while a page's is up, and a page handler may raise another).
struct ThreadDialog {
    HWND hwnd = nullptr;
    HHOOK hook = nullptr;
    HHOOK shownHook = nullptr;
    // Zero when no timer is running, either because the dialog was never activated or because the
    // time-out has fired.
    UINT_PTR timer = 0;
    // Set at the first activation. It also decides whether CActivity is told of the closing, which
    // keeps its two calls paired.
    bool up = false;
    // Keeps the note about becoming visible to one per dialog.
    bool seen = false;
    int window = 0;
    int defaultCommand = IDOK;
    std::string title;
};

void CALLBACK TimeoutProc(HWND, UINT, UINT_PTR id, DWORD);
// Points at a local variable of the innermost Show call on this thread, and is null when none is
// running. Each Show call must put back the earlier pointer before it returns.
thread_local ThreadDialog* t_current = nullptr;

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadDialog* current = t_current;
    // Once a handle is stored, later windows are passed over, so a control or second dialog
    // created meanwhile is not mistaken for this one.
    if (code == HCBT_CREATEWND && current && !current->hwnd) {
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        // The first dialog-class window (or HTML dialog frame) created during the call is the
        // dialog itself.
        const bool named = HIWORD(reinterpret_cast<ULONG_PTR>(create->lpcs->lpszClass)) != 0;
        // The class may be given as an atom, a small number in place of a pointer, and comparing
        // that as a string would read invalid memory. So 32770, the atom of the dialog class, is
        // tested by value and the names only when the high word shows a real pointer.
        if (create->lpcs->lpszClass == MAKEINTATOM(32770) ||
            (named && (lstrcmpiA(create->lpcs->lpszClass, "#32770") == 0 ||
                       lstrcmpiA(create->lpcs->lpszClass, CScriptDialogs::kHtmlFrameClass) == 0))) {
            current->hwnd = reinterpret_cast<HWND>(wParam);
            std::lock_guard<std::mutex> guard(g_lock);
            // Assigning a whole new entry clears marks that an earlier window with the same handle
            // value could have left.
            g_open[current->hwnd] = OpenDialog{current->title, false, false};
        }
    }
    // The time-out runs from the moment the dialog is up in front of the user.
    if (code == HCBT_ACTIVATE && current && !current->up && current->hwnd == reinterpret_cast<HWND>(wParam)) {
        current->up = true;
        // A timer without a window gets its id from the system, and its callback runs from
        // whatever message loop the thread is in, here the dialog's own. That is why a modal call
        // can be timed out from the same thread.
        current->timer = ::SetTimer(nullptr, 0, g_timeoutMs, TimeoutProc);
        CActivity::DialogOpened();
        Note("dialog", current->window, "\"" + current->title + "\" is up");
    }
    // A nonzero result from this kind of hook would forbid the creation or activation, so the
    // answer is left to the next hook.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A dialog may be activated and still kept out of sight: it is seen once it is shown.
LRESULT CALLBACK ShownHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadDialog* current = t_current;
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // This hook runs after the window has handled the message, so the change has already taken
    // place. SWP_SHOWWINDOW marks the change from hidden to shown, as opposed to a mere move or
    // resize.
    if (code == HC_ACTION && current && !current->seen && call->hwnd == current->hwnd &&
        call->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW)) {
        current->seen = true;
        Note("dialog", current->window, "\"" + current->title + "\" became visible");
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK TimeoutProc(HWND, UINT, UINT_PTR id, DWORD)
{
    ThreadDialog* current = t_current;
    // While a nested dialog is up, a tick of the outer dialog's timer arrives here with the inner
    // one current, and is ignored. That timer keeps running, so with 3000 ms the outer dialog gets
    // its next chance at 6000 ms.
    if (!current || current->timer != id)
        return;
    ::KillTimer(nullptr, id);
    // Tells Show that there is no timer left to stop.
    current->timer = 0;
    HWND dialog = current->hwnd;
    if (!dialog || !::IsWindow(dialog))
        return;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // The mark is set before the command is posted, so it is in place when Show reads the
        // entry after the dialog has ended.
        g_open[dialog].timedOut = true;
    }
    // Answered with the default button, as a user who just confirms it would.
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(current->defaultCommand, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, current->defaultCommand)));
}

// The text to show comes through lParam, and the pointer stays valid because the caller is blocked
// for as long as the dialog runs. The value given to EndDialog becomes the result of the modal
// call, and closing the window counts as Cancel.
INT_PTR CALLBACK PromptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetDlgItemTextA(hwnd, IDC_PROMPT_MESSAGE, reinterpret_cast<const char*>(lParam));
        ::SetDlgItemTextA(hwnd, IDC_PROMPT_EDIT, "");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        ::EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// Works like PromptProc but also accepts IDNO as an ending. The folder tree gets a single root
// item, so that the dialog does not show an empty tree.
INT_PTR CALLBACK AddFavoriteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        ::SetDlgItemTextA(hwnd, IDC_FAVORITE_NAME, reinterpret_cast<const char*>(lParam));
        TVINSERTSTRUCTA item{};
        item.hParent = TVI_ROOT;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT;
        // The structure wants a writable pointer because it also serves for reading text back;
        // inserting an item only reads it.
        item.item.pszText = const_cast<char*>("Favorites");
        ::SendDlgItemMessageA(hwnd, IDC_FAVORITE_TREE, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDNO) {
            ::EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        ::EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// Holds references, not copies, so it must not outlive the strings of the Show call that raised
// the warning.
struct SecurityWarningText {
    const std::string& publisher;
    const std::string& program;
};

// The browser raises the warning top-most; whether it still is when it ends tells what
// others did to it meanwhile.
void EndSecurityWarning(HWND dialog, int answer)
{
    // Read before EndDialog, while the window still exists.
    const bool topmost = (::GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    Note("dialog", t_current ? t_current->window : 0,
         std::string("security-warning ended ") + (topmost ? "top-most" : "not top-most"));
    ::EndDialog(dialog, answer);
}

INT_PTR CALLBACK SecurityWarningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* text = reinterpret_cast<const SecurityWarningText*>(lParam);
        const std::string question =
            "Do you want to install and run \"" + text->program + "\" signed on 1/2/2027 10:00 AM and distributed by:";
        ::SetDlgItemTextA(hwnd, IDC_SECWARN_PROGRAM, question.c_str());
        ::SetDlgItemTextA(hwnd, IDC_SECWARN_PUBLISHER, text->publisher.c_str());
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL) {
            // Cancel is turned into No, as is closing the window below, so an answered warning
            // ends with just one of two results.
            EndSecurityWarning(hwnd, LOWORD(wParam) == IDYES ? IDYES : IDNO);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        EndSecurityWarning(hwnd, IDNO);
        return TRUE;
    }
    return FALSE;
}

int RunSecurityWarning(HWND owner, const std::string& publisher, const std::string& program)
{
    // The publisher's box is a rich edit, whose classes the library registers when loaded.
    static const HMODULE richEdit = ::LoadLibraryA("riched20.dll");
    // Without the library the rich edit class is not registered and the dialog could not be
    // created from its template. The load is tried once, and its outcome holds for later calls
    // too.
    if (!richEdit)
        return 0;
    // Lives on this stack frame, which is enough because DialogBoxParamA returns only after the
    // dialog has ended.
    SecurityWarningText text{publisher, program};
    return static_cast<int>(::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SECURITY_WARNING),
                                              owner, SecurityWarningProc, reinterpret_cast<LPARAM>(&text)));
}

// An HTML dialog frame: it ends with OK or Cancel (the time-out's default command, the user)
// or when closed, and its modal loop runs until it is gone.
LRESULT CALLBACK HtmlFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Destroying the frame is what ends the loop in RunHtmlDialog, which runs for as long as
    // IsWindow holds.
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::SetPropA(hwnd, "result", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(LOWORD(wParam))));
            ::DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_CLOSE:
        ::SetPropA(hwnd, "result", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(IDCANCEL)));
        ::DestroyWindow(hwnd);
        return 0;
    // Properties set on a window should be removed before it is gone, and this is the last message
    // it receives.
    case WM_NCDESTROY:
        ::RemovePropA(hwnd, "result");
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Shows a frame and runs its own message loop until the frame is destroyed, so to the caller it
// behaves like a message box. It gives IDOK or IDCANCEL, or 0 when the class or the window could
// not be created.
int RunHtmlDialog(HWND owner, const std::string& title)
{
    // The class is registered once per process, at the first call; a second registration under the
    // same name would fail.
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = HtmlFrameProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = CScriptDialogs::kHtmlFrameClass;
        return ::RegisterClassExA(&wc) != 0;
    }();
    if (!registered)
        return 0;
    // Created without WS_VISIBLE, so that it exists for a while before anyone sees it.
    // CreationHook recognises it by its class name, since it is not of the system's dialog class.
    HWND frame = ::CreateWindowExA(WS_EX_DLGMODALFRAME, CScriptDialogs::kHtmlFrameClass, "",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 200, 360, 220, owner, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (!frame)
        return 0;
    // The browser titles the frame once its document is in, before it is shown.
    ::SetWindowTextA(frame, title.c_str());
    int result = IDCANCEL;
    // Disabling the owner is what makes the frame modal: the window behind takes no mouse or
    // keyboard input meanwhile.
    if (owner)
        ::EnableWindow(owner, FALSE);
    // Setting the title can already lead others to close the frame, so it may be gone by now. The
    // loop below then does not run and the result stays IDCANCEL.
    if (::IsWindow(frame))
        ::ShowWindow(frame, SW_SHOW);
    MSG msg{};
    while (::IsWindow(frame)) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage gives 0 for WM_QUIT and -1 for an error. A quit taken here is posted again
        // with its exit code, or the thread's outer message loop would never learn of it.
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The answer is read before dispatching, because handling the command destroys the frame.
        // The time-out's command is posted and so passes through here, while closing the frame
        // leaves IDCANCEL in place.
        if (msg.hwnd == frame && msg.message == WM_COMMAND)
            result = LOWORD(msg.wParam) == IDOK ? IDOK : IDCANCEL;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (owner)
        ::EnableWindow(owner, TRUE);
    return result;
}

// Any value that is not a known button becomes "0", which includes the 0 returned when a dialog
// could not be raised.
const char* CommandName(int command)
{
    switch (command) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    case IDABORT: return "IDABORT";
    case IDRETRY: return "IDRETRY";
    case IDIGNORE: return "IDIGNORE";
    default: return "0";
    }
}

// These words go into the transcript and into the kind field of the record, so anything that
// compares them depends on their spelling.
const char* KindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Alert: return "alert";
    case DialogKind::Confirm: return "confirm";
    case DialogKind::Prompt: return "prompt";
    case DialogKind::VbMsgBox: return "vbmsgbox";
    case DialogKind::ClosePrompt: return "close-question";
    case DialogKind::AddFavorite: return "add-favorite";
    case DialogKind::HomePage: return "home-page";
    case DialogKind::UselessWarning: return "activex-warning";
    case DialogKind::HtmlDialog: return "html-dialog";
    case DialogKind::Find: return "find";
    case DialogKind::ScriptError: return "script-error";
    case DialogKind::SecurityWarning: return "security-warning";
    }
    return "?";
}

} // namespace

void CScriptDialogs::SetTimeout(DWORD ms) noexcept { g_timeoutMs = ms; }

// Blocks the calling thread until the dialog has ended and returns the button's command. What text
// means depends on the kind: the message for an alert, the title for an HTML dialog, the address
// for the home page question and the publisher for a security warning, the one kind that also uses
// detail.
int CScriptDialogs::Show(DialogKind kind, HWND owner, int window, const std::string& text, const std::string& detail)
{
    ThreadDialog state;
    // The record keeps this title and FindEnded searches by it, so it has to agree with the title
    // that the dialog is given below.
    state.title = kind == DialogKind::Prompt        ? kPromptTitle
                  : kind == DialogKind::VbMsgBox    ? kVBScriptTitle
                  : kind == DialogKind::AddFavorite ? kAddFavoriteTitle
                  : kind == DialogKind::HomePage    ? kHomePageTitle
                  : kind == DialogKind::HtmlDialog  ? text
                  : kind == DialogKind::Find        ? "Find"
                  : kind == DialogKind::ScriptError ? "Internet Explorer"
                  : kind == DialogKind::SecurityWarning ? kSecurityWarningTitle
                                                    : kIETitle;
    // The command the time-out sends has to belong to a button of that dialog: a Yes/No box has no
    // OK. The security warning is answered No, so that nothing is accepted just because time ran
    // out.
    state.defaultCommand = kind == DialogKind::ClosePrompt || kind == DialogKind::HomePage ? IDYES
                           : kind == DialogKind::SecurityWarning                          ? IDNO
                                                                                          : IDOK;
    state.window = window;
    Note("dialog", window, std::string(KindName(kind)) + " \"" + state.title + "\" raised: " + text);

    // Kept so that a dialog raised from inside another one can hand the thread back to it at the
    // end.
    ThreadDialog* outer = t_current;
    t_current = &state;
    // Both hooks cover only this thread. In a nested call the outer call's hooks are still
    // installed, so the same procedures run twice for one event, both times with the inner state
    // current. The tests on hwnd, up and seen make the second run do nothing.
    state.hook = ::SetWindowsHookExA(WH_CBT, CreationHook, nullptr, ::GetCurrentThreadId());
    state.shownHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, ShownHook, nullptr, ::GetCurrentThreadId());

    int result = 0;
    switch (kind) {
    case DialogKind::Alert:
        result = ::MessageBoxA(owner, text.c_str(), kIETitle, MB_OK | MB_ICONEXCLAMATION);
        break;
    case DialogKind::Confirm:
        result = ::MessageBoxA(owner, text.c_str(), kIETitle, MB_OKCANCEL | MB_ICONQUESTION);
        break;
    case DialogKind::ClosePrompt:
        result = ::MessageBoxA(owner, kClosePromptText, kIETitle, MB_YESNO | MB_ICONQUESTION);
        break;
    case DialogKind::VbMsgBox:
        result = ::MessageBoxA(owner, text.c_str(), kVBScriptTitle, MB_OK);
        break;
    case DialogKind::UselessWarning:
        result = ::MessageBoxA(owner, kUselessText, kIETitle, MB_OK | MB_ICONWARNING);
        break;
    case DialogKind::HomePage: {
        const std::string question = "Would you like to set your home page to \"" + text + "\"?";
        result = ::MessageBoxA(owner, question.c_str(), kHomePageTitle, MB_YESNO | MB_ICONQUESTION);
        break;
    }
    // These three kinds share one frame window and differ only in title and in the kind that is
    // recorded.
    case DialogKind::HtmlDialog:
    case DialogKind::Find:
    case DialogKind::ScriptError:
        result = RunHtmlDialog(owner, state.title);
        break;
    case DialogKind::SecurityWarning:
        result = RunSecurityWarning(owner, text, detail);
        break;
    case DialogKind::AddFavorite:
        result = static_cast<int>(::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ADD_FAVORITE),
                                                    owner, AddFavoriteProc, reinterpret_cast<LPARAM>(text.c_str())));
        break;
    case DialogKind::Prompt:
        result = static_cast<int>(::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SCRIPT_PROMPT), owner,
                                                    PromptProc, reinterpret_cast<LPARAM>(text.c_str())));
        break;
    }

    // The opening was reported only if the dialog was activated, so the closing is reported under
    // the same condition.
    if (state.up)
        CActivity::DialogClosed();
    // Still set when the dialog ended before its time-out. The timer belongs to the thread and not
    // to the dialog, so it would go on ticking after the window is gone.
    if (state.timer)
        ::KillTimer(nullptr, state.timer);
    if (state.hook)
        ::UnhookWindowsHookEx(state.hook);
    if (state.shownHook)
        ::UnhookWindowsHookEx(state.shownHook);
    // The pointer must leave the local state before this function returns, or the next hook or
    // timer call would follow it into a dead stack frame.
    t_current = outer;

    DialogRecord record;
    record.title = state.title;
    record.kind = KindName(kind);
    record.result = CommandName(result);
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // The entry is looked up only with a known handle, as the index operator would otherwise
        // add one for null. It is copied and then erased, because Windows may give the same handle
        // value to a later window.
        const OpenDialog open = state.hwnd ? g_open[state.hwnd] : OpenDialog{};
        g_open.erase(state.hwnd);
        // The user's mark is tested first, so a press that comes after the time-out has fired
        // still counts as the user's. With neither mark set the ending is put down to the add-on,
        // and the dialog then counts as not shown.
        record.by = open.pressedByUser ? "user" : open.timedOut ? "timeout" : "addon";
        record.shown = record.by != "addon";
        g_ended.push_back(record);
    }
    Note("dialog", window, std::string(KindName(kind)) + " \"" + record.title + "\" ended " + record.result + " by " +
                               record.by + (record.shown ? " (shown)" : " (closed-by-addon)"));
    return result;
}

// Has to be called before the press takes effect, because the entry is gone once Show has recorded
// the ending. A window that is not in the table is ignored; find is used so that no entry is
// created for it.
void CScriptDialogs::MarkPressedByUser(HWND dialog)
{
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_open.find(dialog);
    if (it != g_open.end())
        it->second.pressedByUser = true;
}

// Searches from the newest entry back, so of two ended dialogs with the same title the later one
// is returned. The record is left untouched when none matches.
bool CScriptDialogs::FindEnded(const std::string& title, DialogRecord& record)
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (auto it = g_ended.rbegin(); it != g_ended.rend(); ++it) {
        if (it->title == title) {
            record = *it;
            return true;
        }
    }
    return false;
}

} // namespace browser
