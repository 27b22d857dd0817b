// Judges every request of a browser window's pages for a new window: it works out the page
// event being handled and the frame the user clicked, answers the decision's questions
// (popup/decision) and carries out the verdict: a sound, a hook for the coming frame, the
// popup's hand-off, the page status and a decision line in the trace. It keeps the event
// type and the new-window-link flag of its window between the browser's NewWindow2 and
// NewWindow events, and the process-wide frame of the last click that may open a window.
#pragma once

#include "levels/page_status.h"
#include "popup/decision/popup_decision.h"
#include "popup/page/frame_trackers.h"
#include "popup/page/page_analysis.h"
#include "winlib/bstr.h"

#include <windows.h>
#include <exdisp.h>

#include <string>

// The browser window whose requests the judge decides, as far as the judge must ask it.
class JudgedWindow {
public:
    virtual IWebBrowser2* Browser() const noexcept = 0;
    virtual HWND TopParent() const noexcept = 0;
    // The window's toolbar: a held popup goes back to it as its last popup.
    virtual HWND Toolbar() const noexcept = 0;
    // The band's identity in the trace.
    virtual unsigned Identity() const noexcept = 0;
    virtual bool IsClosing() const noexcept = 0;
    // The add-on itself opens the new window: it is not judged.
    virtual bool IsOwnNavigation() const noexcept = 0;
    virtual bool IsExemptZone(const std::string& address) = 0;
    // The window is itself a held popup.
    virtual bool IsHiddenPopupFrame() const = 0;
    // The address the browser shows.
    virtual winlib::NarrowAddress LocationAddress() const = 0;

protected:
    ~JudgedWindow() = default;
};

class CNewWindowJudge : private PopupQuestions {
public:
    CNewWindowJudge(JudgedWindow& window, const CFrameTrackers& trackers, CPageStatusMasks& status);
    CNewWindowJudge(const CNewWindowJudge&) = delete;
    CNewWindowJudge& operator=(const CNewWindowJudge&) = delete;

    // NewWindow2: the event the pages are handling and the frame that was clicked, found
    // before the browser says where the window is to go.
    void OnNewWindow2();
    // NewWindow and FrameNewWindow: the verdict on the window for the destination.
    // processed: the event's Processed, set when the request is cancelled outright.
    void Decide(const winlib::NarrowAddress& destination, VARIANT_BOOL* processed);
    // A new top-level page: no event is being handled.
    void ResetEventType() noexcept { m_nEventType = 0; }
    // A press in a page may be the start of a click that opens a window.
    void RememberClickFrame();
    // Empties the record of the last user input and the remembered click frame.
    static void ForgetLastClick() noexcept;
    // The user's last input went to this browser window or to a browser bar.
    bool IsToolbarInput() const;

private:
    // PopupQuestions
    bool IsExemptZone(const std::string& originC) override;
    bool IsUserInputInFrame() override;
    void ClearNewWindowLink() override { m_bNewWindowLink = false; }
    int FindClickedFrameEventType() override;
    void ForgetClickTarget() override { ForgetLastClick(); }
    bool IsErrorPageRequest(const std::string& originC, const std::string& destC) override;
    bool IsNestedPopupFrame() override;

    ClickAnalysis FindClickedFrame();
    InputFacts GatherInputFacts() const;
    PopupDecision JudgeWithLists(const PopupFacts& facts);
    // frameFollows: the browser will create the popup's frame (no sink took the request).
    void Suppress(DWORD category, const std::string& originC, const std::string& destC, bool sourceStillLoading,
                  bool frameFollows, VARIANT_BOOL* processed);
    void Ask(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows);
    void LetThrough(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows);
    void HandOff(DWORD category, bool ask, const std::string& originC, const std::string& destC);
    void TraceDecision(const char* verdict, DWORD category, const std::string& originC,
                       const std::string& destC) const;

    JudgedWindow& m_window;
    const CFrameTrackers& m_trackers;
    CPageStatusMasks& m_status;
    const bool m_bOldBrowser;
    int m_nEventType = 0;
    bool m_bNewWindowLink = false;
};
