#include "popup/decision/frameless_suppression.h"

#include "foundation/copy_data.h"
#include "foundation/format_text.h"
#include "foundation/messages.h"
#include "foundation/popup_handoff.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/log_file.h"
#include "resources/resource.h"

#include <vector>

void RecordFramelessSuppression(DWORD category, const std::string& origin, const std::string& name, HWND toolbar,
                                HWND sender)
{
    // A read-modify-write without a lock, as for popups: two processes counting at the same
    // instant may lose one, which a counter shown to the user can afford.
    WriteSetting(setting::BlockedCount, ReadSetting(setting::BlockedCount) + 1);
    const std::string address = FillPlaceholders(LoadResourceString(IDS_DIALOG_URL_FORMAT), {name});
    if (CLogFile* const log = ProcessLogFile())
        log->AddEntry(category, origin, address, 0, 0);
    if (!::IsWindow(toolbar))
        return;
    PopupHandoff last;
    last.originWindow = toolbar;
    last.category = category;
    last.ask = true;
    last.originAddress = origin;
    last.destinationAddress = address;
    last.hasSize = true;
    const std::vector<BYTE> bytes = EncodePopupHandoff(last);
    SendCopyData(toolbar, sender, kNotifyPopupSuppressed, bytes.data(), bytes.size());
}
