#include "dialogs/dialog_decision_record.h"

#include "foundation/messages.h"

CDialogDecisionRequest::CDialogDecisionRequest(DWORD kind)
{
    m_request.Get().kind = kind;
}

bool CDialogDecisionRequest::Send(HWND bandWindow)
{
    DialogDecisionRecord& record = m_request.Get();
    record.category = 0;
    record.origin.clear();
    return ::SendMessageA(bandWindow, NotifyMsg(), m_request.Parameter(), kNotifyDialogDecision) != 0;
}

DialogDecisionRecord* DialogDecisionRecordOf(WPARAM parameter) noexcept
{
    return COpenRequest<DialogDecisionRecord>::Find(parameter);
}
