// The band's verdict on a dialog that a page raised, as plain logic: from the kind, the
// settings and what the page was doing to a category and a verdict. What must be asked of
// the browser, the windows or the lists is asked through DialogQuestions, lazily and in the
// order the decision needs it, since some questions have effects (forgetting the last input).
#pragma once

#include "popup/decision/popup_decision.h"
#include "winlib/bstr.h"

#include <optional>
#include <string>

struct DialogFacts {
    DWORD kind = 0;
    DWORD closeBits = 0xFF;       // CloseScrAndFav
    bool disabled = false;
    bool overrideKeyDown = false;
    bool closing = false;         // the browser window is closing
    bool oldBrowser = false;      // older than 5.5
    int topPageEvent = 0;         // the last event of the top-level page
    bool allowSecure = true;
    DWORD query = kModeAllow;
    bool showLastPending = false; // the user asked to see the last blocked item again
    DWORD showLastCategory = 0;
};

class DialogQuestions {
public:
    // The browser frame is executing a menu or accelerator command of the user.
    virtual bool IsMenuCommandRunning() = 0;
    // The user's last press went to the status bar (its script error indicator).
    virtual bool IsStatusBarInput() = 0;
    virtual void ForgetLastInput() = 0;
    // Runs the trigger classification; answers the event type it leaves.
    virtual int ClassifyTrigger() = 0;
    // The page shown; not exact when a character had no equivalent in the code page.
    virtual winlib::NarrowAddress PageAddress() = 0;
    // The user's last input went to this browser window or its bars.
    virtual bool IsToolbarInput() = 0;
    virtual bool IsExemptZone(const std::string& address) = 0;
    // The document's readyState; nullopt when there is no document.
    virtual std::optional<std::string> ReadyState() = 0;
    // The browser window is itself a held popup.
    virtual bool IsNestedFrame() = 0;

protected:
    ~DialogQuestions() = default;
};

enum class DialogVerdict {
    Unjudged,          // answer 0: nothing played, traced or marked
    LetThrough,        // answer 0 after the allowed sound, the mark and the trace
    Close,             // answer 1 after the suppressed sound, the mark and the trace
    CloseScriptError,  // answer 1 after the suppressed sound and the mark, without a trace
};

struct DialogDecision {
    DialogVerdict verdict = DialogVerdict::Unjudged;
    DWORD category = 0;
    std::string address;         // the page, read once the decision needed it
    bool forgetShowLast = false; // the replay of an exit item is used up
};

DialogDecision DecideDialog(const DialogFacts& facts, DialogQuestions& ask, SiteListLookup& lists);
