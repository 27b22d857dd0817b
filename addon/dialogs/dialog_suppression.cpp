#include "dialogs/dialog_suppression.h"

#include "dialogs/dialog_kind.h"
#include "foundation/names.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "popup/decision/frameless_suppression.h"

void RecordDialogSuppression(HWND dialog, HWND band, DWORD category, DWORD kind, const std::string& origin)
{
    RecordFramelessSuppression(category, origin, LogKeywordOf(kind), band, dialog);
}

HWND BandWindowFor(HWND dialog, HWND fallbackFrame)
{
    HWND above = ::GetParent(dialog);
    if (!above)
        above = ::GetWindow(dialog, GW_OWNER);
    if (!above)
        above = fallbackFrame;
    const HWND band = above && ::IsWindow(above) ? FindToolbar(above) : nullptr;
    // Decision records travel by address: only a band window of this process can read them.
    return IsWindowOfThisProcess(band) ? band : nullptr;
}

HWND FallbackFrameNow()
{
    const HWND active = ::GetActiveWindow();
    return active ? active : ::FindWindowA(names::kBrowserFrameClass, nullptr);
}
