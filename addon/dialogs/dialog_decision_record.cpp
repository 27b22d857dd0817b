#include "dialogs/dialog_decision_record.h"

#include "foundation/messages.h"
#include "winlib/critical_section.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct OpenRequests {
    winlib::CriticalSection lock;
    std::vector<DialogDecisionRecord*> records;
};

OpenRequests& Open()
{
    static OpenRequests open;
    return open;
}

} // namespace

CDialogDecisionRequest::CDialogDecisionRequest(DWORD kind)
{
    m_record.kind = kind;
    OpenRequests& open = Open();
    const std::lock_guard<winlib::CriticalSection> guard(open.lock);
    open.records.push_back(&m_record);
}

CDialogDecisionRequest::~CDialogDecisionRequest()
{
    OpenRequests& open = Open();
    const std::lock_guard<winlib::CriticalSection> guard(open.lock);
    open.records.erase(std::remove(open.records.begin(), open.records.end(), &m_record), open.records.end());
}

bool CDialogDecisionRequest::Send(HWND bandWindow)
{
    m_record.category = 0;
    m_record.origin.clear();
    return ::SendMessageA(bandWindow, NotifyMsg(), reinterpret_cast<WPARAM>(&m_record), kNotifyDialogDecision) != 0;
}

DialogDecisionRecord* DialogDecisionRecordOf(WPARAM parameter) noexcept
{
    const auto* named = reinterpret_cast<const DialogDecisionRecord*>(parameter);
    OpenRequests& open = Open();
    const std::lock_guard<winlib::CriticalSection> guard(open.lock);
    const auto it = std::find(open.records.begin(), open.records.end(), named);
    return it == open.records.end() ? nullptr : *it;
}
