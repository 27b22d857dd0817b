// The request a dialog sends to the band window of its browser window (NotifyMsg code 25),
// passed by address within the process. The band side fills the origin with a copy of the
// page's address when it decides to close; the dialog side owns the record and its origin.
//
// The address arrives as a message parameter, which any program can send, so the band side
// reads a record only when the dialog side of this process has it out for a decision now.
#pragma once

#include "foundation/open_request.h"

#include <windows.h>

#include <string>

struct DialogDecisionRecord {
    DWORD category = 0; // out: the popup category the dialog was judged under
    DWORD kind = 0;     // in: the DialogKind
    std::string origin; // out: the page shown in the browser window, when closed
};

// One decision request of the dialog side: the record is known to the band side while the
// request lives, and sent with Send.
class CDialogDecisionRequest {
public:
    explicit CDialogDecisionRequest(DWORD kind);

    // Asks the band window; true when the dialog is to be closed.
    bool Send(HWND bandWindow);
    const DialogDecisionRecord& Record() const noexcept { return m_request.Get(); }

private:
    COpenRequest<DialogDecisionRecord> m_request;
};

// The band side: the record named by the parameter, or null when it names none that this
// process has out for a decision (NotifyMsg carries it in wParam, the code in lParam).
DialogDecisionRecord* DialogDecisionRecordOf(WPARAM parameter) noexcept;
