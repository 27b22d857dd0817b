/*
 * Answers a dialog request in two steps: AnswerDecision gathers settings and window state into
 * DialogFacts for DecideDialog, which can ask back through the DialogQuestions overrides, and
 * CarryOut then applies the verdict. A result of 1 closes the dialog, 0 leaves it. The window,
 * trackers, status masks, popup judge, page event and show-last request are held by reference, so
 * they must outlive the judge and are read as they stand at each request.
 */
#include "host/dialog_judge.h"

#include "dialogs/dialog_decision_record.h"
#include "foundation/browser_version.h"
#include "foundation/last_input_target.h"
#include "foundation/messages.h"
#include "foundation/override_keys.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/trace.h"
#include "levels/page_kinds.h"
#include "popup/decision/popup_category.h"
#include "popup/decision/verdict_trace.h"
#include "popup/lists/site_lists.h"
#include "popup/page/document_facts.h"
#include "popup/page/page_analysis.h"
#include "winlib/com_ptr.h"

#include <mshtml.h>

CDialogJudge::CDialogJudge(JudgedWindow& window, const CFrameTrackers& trackers, CPageStatusMasks& status,
                           const CNewWindowJudge& popups, const int& topPageEvent, ShowLastRequest showLast)
    : m_window(window), m_trackers(trackers), m_status(status), m_popups(popups), m_nTopPageEvent(topPageEvent),
      m_showLast(showLast), m_bOldBrowser(IsBrowserBefore55())
{
}

LRESULT CDialogJudge::AnswerUselessWarning()
{
    // A nonzero Disabled settles the answer as 0 before WarningsEnabled is read.
    return !ReadSetting(setting::Disabled) && ReadSetting(setting::WarningsEnabled) == 0 ? 1 : 0;
}

LRESULT CDialogJudge::AnswerDecision(WPARAM request)
{
    DialogDecisionRecord* record = DialogDecisionRecordOf(request);
    if (!record)
        return 0;
    DialogFacts facts;
    facts.kind = record->kind;
    facts.closeBits = ReadSetting(setting::CloseScrAndFav);
    facts.disabled = ReadSetting(setting::Disabled);
    facts.overrideKeyDown = IsOverrideKeyDown();
    facts.closing = m_window.IsClosing();
    facts.oldBrowser = m_bOldBrowser;
    facts.topPageEvent = m_nTopPageEvent;
    facts.allowSecure = ReadSetting(setting::AllowSecure);
    facts.query = ReadSetting(setting::Query);
    // A non-empty address is what marks a show-last request as pending; CarryOut ends it by
    // clearing the address.
    facts.showLastPending = !m_showLast.url.empty();
    facts.showLastCategory = m_showLast.category;

    // The lists' mutex is held for the look-ups only, not while the verdict is carried out.
    DialogDecision decision;
    {
        CDecisionLists lists;
        decision = DecideDialog(facts, *this, lists);
    }
    return CarryOut(decision, *record);
}

LRESULT CDialogJudge::CarryOut(const DialogDecision& decision, DialogDecisionRecord& record)
{
    // Done ahead of the switch so that the request is forgotten under every verdict, Unjudged
    // included.
    if (decision.forgetShowLast)
        m_showLast.url.clear();
    switch (decision.verdict) {
    case DialogVerdict::Unjudged:
        return 0;
    case DialogVerdict::LetThrough:
        PlayPopupSound(true);
        m_status.MarkFound(page_kind::kPopups);
        TraceDecision("Allowed", decision.category, decision.address);
        ClearLastInputTarget();
        return 0;
    // The record is the way back to the requester: category and origin are written only for a
    // dialog that is to be closed.
    case DialogVerdict::Close:
        PlayPopupSound(false);
        m_status.MarkTurnedOff(page_kind::kPopups);
        TraceDecision("Suppressed", decision.category, decision.address);
        record.category = decision.category;
        record.origin = decision.address;
        return 1;
    // Unlike Close, this leaves record.category as it came and writes no trace line.
    case DialogVerdict::CloseScriptError:
        m_status.MarkTurnedOff(page_kind::kPopups);
        record.origin = decision.address;
        PlayPopupSound(false);
        return 1;
    }
    // A verdict without a case above leaves the dialog open.
    return 0;
}

void CDialogJudge::TraceDecision(const char* verdict, DWORD category, const std::string& address) const
{
    // An address that reaches the limit is left out whole, not cut; the line then carries only the
    // verdict and the category.
    if (address.size() < kTraceAddressLimit)
        Trace("%x  (SD) %s type %s, Origin Page %s\r\n", m_window.Identity(), verdict, CategoryName(category),
              address.c_str());
    else
        Trace("%x  (SD) %s type %s\r\n", m_window.Identity(), verdict, CategoryName(category));
}

bool CDialogJudge::IsMenuCommandRunning()
{
    // The call waits for the frame's reply. Only an answer of exactly 1 counts, so a window that
    // does not handle the message and returns 0 means no command is running.
    const HWND frame = m_window.TopParent();
    return frame && ::SendMessageA(frame, PopupStateMsg(), kFrameInCommand, 0) == 1;
}

bool CDialogJudge::IsStatusBarInput()
{
    // The window may have been destroyed since the input was recorded, so the handle is tested
    // before the stored class name is compared.
    const LastInputTarget target = GetLastInputTarget();
    return target.window && ::IsWindow(target.window) && target.className == "msctls_statusbar32";
}

void CDialogJudge::ForgetLastInput()
{
    ClearLastInputTarget();
}

int CDialogJudge::ClassifyTrigger()
{
    return DetermineEventType(m_window.Browser(), m_bOldBrowser, m_trackers);
}

winlib::NarrowAddress CDialogJudge::PageAddress()
{
    return m_window.LocationAddress();
}

bool CDialogJudge::IsToolbarInput()
{
    return m_popups.IsToolbarInput();
}

bool CDialogJudge::IsExemptZone(const std::string& address)
{
    return m_window.IsExemptZone(address);
}

std::optional<std::string> CDialogJudge::ReadyState()
{
    IWebBrowser2* browser = m_window.Browser();
    winlib::ComPtr<IDispatch> document;
    // No browser, no document or a document that is not HTML all give nullopt, which the caller
    // can tell apart from a state that was read but is empty.
    if (!browser || FAILED(browser->get_Document(document.put())) || !document)
        return std::nullopt;
    const winlib::ComPtr<IHTMLDocument2> html = winlib::QueryAs<IHTMLDocument2>(document.get(), IID_IHTMLDocument2);
    if (!html)
        return std::nullopt;
    return DocumentReadyState(html.get());
}

bool CDialogJudge::IsNestedFrame()
{
    // Without a top parent the answer is false and the hidden-frame test is not made.
    return m_window.TopParent() && m_window.IsHiddenPopupFrame();
}
