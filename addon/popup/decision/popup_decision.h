// The new-window decision as plain logic: from what the page was doing, the keys held,
// the origin page, the closing state and the popup mode to a category and a verdict.
// Everything that must be asked of the browser, the windows or the lists is asked through
// the two interfaces below, lazily and in the order the decision needs it, because some of
// those questions have effects (the click analysis sets flags and may forget the click).
#pragma once

#include "popup/decision/popup_category.h"
#include "popup/decision/site_list_kind.h"
#include "popup/page/page_event_type.h"

#include <windows.h>

#include <string>

// Values of the popup mode (setting Query). Any other value lets every popup through.
enum PopupMode : DWORD {
    kModeAllow = 0, // allowed, except what the block list names
    kModeAsk = 1,   // ask, except what either list names
    kModeLetThrough = 2,
    kModeBlock = 3, // blocked, except what the allow list names
};

// What the decision knows before it asks anything.
struct PopupFacts {
    bool overrideKeyDown = false;
    std::string originC; // canonical origin page (see SetJudgedAddresses)
    bool originParsed = true;
    std::string destC;   // canonical destination; "" when it cannot be parsed
    bool allowSecure = true;
    bool closing = false;              // the browser window is closing
    int eventType = kEventNone;        // after the source frame was found
    DWORD query = kModeAllow;          // the popup mode
    bool strictBlocking = true;
};

// Fills originC, originParsed and destC from the addresses as the browser gave them;
// exact is false for an address that had a character without an equivalent in the system
// code page, which counts as unparsable (a look-alike letter must not pass for the one it
// resembles). An origin that cannot be parsed keeps its text, for the log and the question,
// but names no site: it is judged by the page event as an unknown site, with no exempt
// scheme or zone and no list lookup. Only an empty or "blank" origin goes unjudged.
void SetJudgedAddresses(PopupFacts& facts, const std::string& origin, bool originExact,
                        const std::string& destination, bool destinationExact);

// Questions the decision puts to the band, each asked at most once and only when needed.
class PopupQuestions {
public:
    virtual bool IsExemptZone(const std::string& originC) = 0;
    virtual bool IsUserInputInFrame() = 0;
    // Forget that a link opening a new window was clicked.
    virtual void ClearNewWindowLink() = 0;
    // Runs the click analysis; answers the event type it leaves.
    virtual int FindClickedFrameEventType() = 0;
    virtual void ForgetClickTarget() = 0;
    virtual bool IsErrorPageRequest(const std::string& originC, const std::string& destC) = 0;
    // The requesting window is itself a held popup.
    virtual bool IsNestedPopupFrame() = 0;

protected:
    ~PopupQuestions() = default;
};

class SiteListLookup {
public:
    virtual bool Matches(SiteListKind list, const std::string& address, DWORD category) = 0;

protected:
    ~SiteListLookup() = default;
};

struct PopupClassification {
    DWORD category = kCategoryUnknown;
    DWORD mode = kModeAllow;
    bool exempt = false;
    // An override key or an origin that names no site: let through without any list lookup.
    bool unjudged = false;
};

PopupClassification ClassifyPopup(const PopupFacts& facts, PopupQuestions& ask);

enum class PopupVerdict { LetThrough, Suppress, Ask };

// The verdict of a mode; the lookups run in a fixed order and stop at the first hit. An
// empty address (one that cannot be parsed) is looked up in no list.
PopupVerdict JudgeByMode(const PopupClassification& classification, const std::string& originC,
                         const std::string& destC, SiteListLookup& lists);

struct PopupDecision {
    PopupVerdict verdict = PopupVerdict::LetThrough;
    DWORD category = kCategoryUnknown;
};

PopupDecision DecidePopup(const PopupFacts& facts, PopupQuestions& ask, SiteListLookup& lists);

// What is known of the window that last received the user's input, taken at one moment.
struct InputFacts {
    HWND rememberedClickFrame = nullptr; // frame of the last click that may open a window
    bool rememberedClickFrameExists = false;
    HWND targetTopLevel = nullptr;       // top-level window of the last input target
    bool targetExists = false;
    bool targetTopLevelExists = false;
    std::string targetTopLevelClass;
    std::string targetClass;             // class name recorded with the input
    bool captureElsewhere = false;       // the mouse is captured by a window other than Flash
};

// Did the user just act on this browser window, or on a control that opens windows?
bool IsUserInputInFrame(const InputFacts& input, HWND topParent);
// Did the user's last input go to this browser window or to a browser bar?
bool IsToolbarInput(const InputFacts& input, HWND topParent);

// The address of one of the browser's own error pages ("/error/" in it).
bool IsErrorPageAddress(const std::string& destination);
