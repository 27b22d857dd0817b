#include "foundation/notify.h"

#include "foundation/names.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "winlib/window_enum.h"

namespace {

// How long one toolbar may take to answer. A toolbar only posts the code to itself and
// returns, so a healthy one answers at once; two seconds leave room for a busy browser
// thread while a hung window (SMTO_ABORTIFHUNG catches the ones the system already knows
// are hung) costs the sender at most this much. The send stays SMTO_NORMAL, not SMTO_BLOCK:
// two copies notifying each other at the same moment must still serve each other's sends.
constexpr UINT kToolbarAnswerTimeoutMs = 2000;

// A browser answers WM_SETTINGCHANGE by re-reading its settings; two seconds per window, as
// for the toolbars.
constexpr UINT kBroadcastAnswerTimeoutMs = 2000;
// The wParam browsers expect with a change of their settings key.
constexpr WPARAM kSettingChangeFlags = 31;

void PostToTopLevelClass(NotifyCode code, const char* className)
{
    winlib::ForEachTopLevelWindow([&](HWND topLevel) {
        if (HasWindowClass(topLevel, className))
            ::PostMessageA(topLevel, NotifyMsg(), 0, code);
        return true;
    });
}

void SendToAllToolbars(LPARAM code)
{
    winlib::ForEachTopLevelWindow([&](HWND topLevel) {
        if (const HWND toolbar = FindDescendantByClass(topLevel, names::kToolbarClass)) {
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(toolbar, NotifyMsg(), 0, code, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                  kToolbarAnswerTimeoutMs, &result);
        }
        return true;
    });
}

} // namespace

void NotifyAllToolbars(LPARAM code)
{
    SendToAllToolbars(code);
}

void NotifyInstances(NotifyCode code)
{
    switch (code) {
    case kNotifyExitQuestionNo:
        PostToTopLevelClass(code, names::kExitQuestionClass);
        break;
    case kNotifyLogChanged:
    case kNotifyRebuildImages:
        SendToAllToolbars(code);
        break;
    default:
        SendToAllToolbars(code);
        PostToTopLevelClass(code, names::kQueryDialogClass);
        break;
    }
}

// The broadcast goes out as a bounded send to HWND_BROADCAST (every top-level window of
// every application) rather than through BroadcastSystemMessage: under Wine that function
// delivers posted messages only, and a WM_SETTINGCHANGE carrying a string cannot be posted
// (it reports success and nobody hears it). A hung window is skipped, as BSF_FORCEIFHUNG
// would have it, and each one that does not answer costs at most kBroadcastAnswerTimeoutMs.
void BroadcastIESettingChange()
{
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, kSettingChangeFlags,
                          reinterpret_cast<LPARAM>(names::kBrowserKey), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                          kBroadcastAnswerTimeoutMs, &result);
}
