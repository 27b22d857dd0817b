#include "dialogs/dialog_suppression.h"

#include "dialogs/dialog_kind.h"
#include "foundation/copy_data.h"
#include "foundation/format_text.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "popup/decision/log_file.h"
#include "resources/resource.h"

#include <vector>

void RecordDialogSuppression(HWND dialog, HWND band, DWORD category, DWORD kind, const std::string& origin)
{
    // A read-modify-write without a lock, as for popups: two processes counting at the same
    // instant may lose one, which a counter shown to the user can afford.
    WriteSetting(setting::BlockedCount, ReadSetting(setting::BlockedCount) + 1);
    const std::string target = FormatText(LoadResourceString(IDS_DIALOG_URL_FORMAT).c_str(), LogKeywordOf(kind));
    if (CLogFile* const log = ProcessLogFile())
        log->AddEntry(category, origin, target, 0, 0);

    PopupHandoff last;
    last.originWindow = band;
    last.category = category;
    last.ask = true;
    last.originAddress = origin;
    last.destinationAddress = target;
    last.hasSize = true;
    const std::vector<BYTE> bytes = EncodePopupHandoff(last);
    SendCopyData(band, dialog, kNotifyPopupSuppressed, bytes.data(), bytes.size());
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
    DWORD process = 0;
    ::GetWindowThreadProcessId(band, &process);
    return band && process == ::GetCurrentProcessId() ? band : nullptr;
}

HWND FallbackFrameNow()
{
    const HWND active = ::GetActiveWindow();
    return active ? active : ::FindWindowA(names::kBrowserFrameClass, nullptr);
}
