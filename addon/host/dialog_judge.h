// Judges the dialogs the pages of a browser window raise (the dialog closer's decision
// requests): it answers the decision's questions from the browser window, its pages and
// the user's last input, and carries out the verdict: a sound, the page status, a decision
// line in the trace and the page's address in the request.
#pragma once

#include "dialogs/dialog_decision.h"
#include "host/new_window_judge.h"
#include "levels/page_status.h"
#include "popup/page/frame_trackers.h"

#include <windows.h>

#include <string>

struct DialogDecisionRecord;

// What the browser window shows again at the user's request: its address and category.
struct ShowLastRequest {
    std::string& url;
    DWORD& category;
};

class CDialogJudge : private DialogQuestions {
public:
    CDialogJudge(JudgedWindow& window, const CFrameTrackers& trackers, CPageStatusMasks& status,
                 const CNewWindowJudge& popups, const int& topPageEvent, ShowLastRequest showLast);
    CDialogJudge(const CDialogJudge&) = delete;
    CDialogJudge& operator=(const CDialogJudge&) = delete;

    // NotifyMsg code 25: nonzero when the dialog is to be closed; a parameter that names no
    // request of this process is answered 0.
    LRESULT AnswerDecision(WPARAM request);
    // NotifyMsg code 27: nonzero when a useless warning dialog is to be closed.
    static LRESULT AnswerUselessWarning();

private:
    // DialogQuestions
    bool IsMenuCommandRunning() override;
    bool IsStatusBarInput() override;
    void ForgetLastInput() override;
    int ClassifyTrigger() override;
    winlib::NarrowAddress PageAddress() override;
    bool IsToolbarInput() override;
    bool IsExemptZone(const std::string& address) override;
    std::optional<std::string> ReadyState() override;
    bool IsNestedFrame() override;

    LRESULT CarryOut(const DialogDecision& decision, DialogDecisionRecord& record);
    void TraceDecision(const char* verdict, DWORD category, const std::string& address) const;

    JudgedWindow& m_window;
    const CFrameTrackers& m_trackers;
    CPageStatusMasks& m_status;
    const CNewWindowJudge& m_popups;
    const int& m_nTopPageEvent;
    ShowLastRequest m_showLast;
    const bool m_bOldBrowser;
};
