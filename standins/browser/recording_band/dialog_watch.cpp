/*
 * Sees dialogs through a CBT hook that Attach installs for the first band on a thread and Detach
 * removes with the last. When a window of the dialog class is activated, the hook logs its title,
 * icon and owner, and the DOM event found through the browser stored at attach. Attach and Detach
 * must run on the same thread, because the count, the hook and the browser pointer are all kept
 * per thread.
 */
#include "dialog_watch.h"

#include "band_events.h"
#include "band_log.h"

namespace recording {

namespace {

struct ThreadWatch {
    HHOOK hook = nullptr;
    int uses = 0;
    IWebBrowser2* browser = nullptr; // the attached band holds it
};
thread_local ThreadWatch t_watch;

BOOL CALLBACK FindIcon(HWND child, LPARAM lParam)
{
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    // The low five style bits hold the static's type as a number, not as flags: a style of
    // 0x50000003 masks to 3, which is SS_ICON.
    if (lstrcmpiA(className, "Static") == 0 && (::GetWindowLongA(child, GWL_STYLE) & 0x1F) == SS_ICON) {
        *reinterpret_cast<HWND*>(lParam) = child;
        return FALSE;
    }
    return TRUE;
}

const char* IconName(HWND dialog)
{
    HWND icon = nullptr;
    ::EnumChildWindows(dialog, FindIcon, reinterpret_cast<LPARAM>(&icon));
    if (!icon)
        return "none";
    const HICON shown = reinterpret_cast<HICON>(::SendMessageA(icon, STM_GETICON, 0, 0));
    // LoadIcon with a null instance returns shared system icons, so comparing handles is enough to
    // name them.
    if (shown == ::LoadIconA(nullptr, IDI_EXCLAMATION))
        return "exclamation";
    if (shown == ::LoadIconA(nullptr, IDI_QUESTION))
        return "question";
    return "other";
}

// IDCANCEL is posted, not sent, so the activation can finish before the dialog handles it.
LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[16] = "";
        ::GetClassNameA(window, className, sizeof className);
        if (lstrcmpA(className, "#32770") == 0) {
            char title[256] = "";
            ::GetWindowTextA(window, title, sizeof title);
            HWND owner = ::GetWindow(window, GW_OWNER);
            char ownerClass[64] = "";
            if (owner)
                ::GetClassNameA(owner, ownerClass, sizeof ownerClass);
            Log(std::string("dialog #32770 \"") + title + "\" icon=" + IconName(window) + " owner=" + ownerClass +
                " event=" + CurrentEventOf(t_watch.browser));
            // Told to, the band dismisses the dialog the way the add-on does: hidden, then cancelled.
            if (ConfigString("CloseDialogs") == "yes") {
                ::ShowWindow(window, SW_HIDE);
                ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                Log(std::string("dialog \"") + title + "\" dismissed");
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void CDialogWatch::Attach(IWebBrowser2* browser)
{
    t_watch.browser = browser;
    if (t_watch.uses++ == 0)
        t_watch.hook = ::SetWindowsHookExA(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
}

void CDialogWatch::Detach()
{
    if (t_watch.uses == 0)
        return;
    // With two bands attached, the first Detach goes from 2 to 1 and keeps the hook; the second
    // reaches 0 and unhooks.
    if (--t_watch.uses == 0) {
        if (t_watch.hook)
            ::UnhookWindowsHookEx(t_watch.hook);
        t_watch.hook = nullptr;
        t_watch.browser = nullptr;
    }
}

} // namespace recording
