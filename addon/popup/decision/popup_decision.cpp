/*
 * Decides what happens to a requested window in two steps. ClassifyPopup turns the page's facts
 * into a category, a mode and an exempt flag, asking its questions along the way; JudgeByMode then
 * weighs these against the site lists. SetJudgedAddresses must fill the addresses before
 * DecidePopup runs both steps. The input tests at the end work on a snapshot of window facts and
 * share one notion of input that went to the frame.
 */
#include "popup/decision/popup_decision.h"

#include "foundation/address_forms.h"
#include "foundation/no_case.h"
#include "foundation/url_crack.h"

namespace {

bool IsBarClass(const std::string& className)
{
    return EqualsNoCase(className, "BaseBar") || EqualsNoCase(className, "ToolbarWindow32");
}

// The click analysis found a menu extension or a Shift-clicked link: a click the user
// made, whatever the page's own events say.
bool IsClickAnalysisType(int eventType)
{
    return eventType == kEventMenuExtUnknown || eventType == kEventShiftLink;
}

// The user input test shared by both questions: this frame got the input, the windows are
// still there and nobody but a Flash movie holds the mouse.
bool InputWentToFrame(const InputFacts& input, HWND topParent)
{
    return input.targetTopLevel == topParent && input.targetExists && input.targetTopLevelExists &&
           !input.captureElsewhere;
}

// An origin that names no site: empty, "blank", or the browser's blank page, to which
// blank origins are normalised. A blank page asking for the browser's own error page is
// the exception: the error-page rule judges it. An address lost in its conversion is no
// empty one.
bool IsBlankOrigin(const PopupFacts& facts)
{
    // With an empty originC, originParsed alone tells a truly empty origin from one that was lost.
    if (facts.originC.empty())
        return facts.originParsed;
    if (EqualsNoCase(facts.originC, "blank"))
        return true;
    return EqualsNoCase(facts.originC, "about:blank") && !IsErrorPageAddress(facts.destC);
}

} // namespace

void SetJudgedAddresses(PopupFacts& facts, const std::string& origin, bool originExact,
                        const std::string& destination, bool destinationExact)
{
    facts.originC = originExact ? NormalizeUrl(origin, false) : std::string();
    // An empty result counts as parsed only if the input was empty too. Otherwise the flag is
    // false and the raw text is put back below.
    facts.originParsed = originExact && (!facts.originC.empty() || origin.empty());
    if (!facts.originParsed)
        facts.originC = origin;
    facts.destC = destinationExact ? NormalizeUrl(destination, false) : std::string();
}

PopupClassification ClassifyPopup(const PopupFacts& facts, PopupQuestions& ask)
{
    PopupClassification result;
    // With the key held on a blank origin the category is still Control Key; a blank origin alone
    // leaves it Unknown.
    if (facts.overrideKeyDown) {
        result.exempt = true;
        result.category = kCategoryControlKey;
    }
    if (IsBlankOrigin(facts))
        result.exempt = true;
    // Returning here means no question is put, so the remembered click stays untouched and the
    // nested test is skipped.
    if (result.exempt) {
        result.unjudged = true;
        return result;
    }

    // The order of the branches is the priority: a secure origin wins over an exempt zone, and
    // both win over a closing page. Both need a parsed origin, because text that was merely kept
    // proves no scheme or zone.
    if (facts.originParsed && facts.allowSecure && IsHttpsUrl(facts.originC)) {
        result.category = kCategorySecure;
        result.exempt = true;
        result.mode = kModeAllow;
    } else if (facts.originParsed && ask.IsExemptZone(facts.originC)) {
        result.category = kCategoryExemptZone;
        result.exempt = true;
        result.mode = kModeAllow;
    } else if (facts.closing || facts.eventType == kEventUnload || facts.eventType == kEventBeforeUnload) {
        result.category = kCategoryExit;
        result.mode = facts.query;
    } else if (ask.IsUserInputInFrame()) {
        // This comes before the click analysis, which sets flags of its own; keep that order.
        ask.ClearNewWindowLink();
        int eventType = facts.eventType;
        // The analysis runs only when the page reported no event, since it has side effects.
        if (eventType == kEventNone)
            eventType = ask.FindClickedFrameEventType();
        // The mode is allow either way, so the category matters only for which block list entries
        // match. Here a menu extension or Shift click counts as Interaction even under strict
        // blocking, unlike in the branch for input outside the frame.
        if (IsClickAnalysisType(eventType))
            result.category = kCategoryInteraction;
        else
            result.category = facts.strictBlocking ? kCategoryBlockList : kCategoryInteraction;
        // The click target is forgotten wherever a click is credited; the exit, error-page and
        // automatic outcomes leave it alone.
        ask.ForgetClickTarget();
        result.mode = kModeAllow;
    } else {
        int eventType = facts.eventType;
        if (eventType == kEventNone)
            eventType = ask.FindClickedFrameEventType();
        if (IsClickAnalysisType(eventType)) {
            result.category = facts.strictBlocking ? kCategoryBlockList : kCategoryInteraction;
            ask.ForgetClickTarget();
            result.mode = kModeAllow;
        } else if (ask.IsErrorPageRequest(facts.originC, facts.destC)) {
            result.category = kCategoryInteraction;
            result.mode = kModeAllow;
        } else {
            result.category = kCategoryAutomatic;
            result.mode = facts.query;
        }
    }

    // Asked last because it overrides the category and mode found above. The exempt flag survives,
    // so a nested popup from a secure origin or exempt zone still gets through in JudgeByMode.
    if (ask.IsNestedPopupFrame()) {
        result.category = kCategoryNested;
        result.mode = kModeBlock;
    }
    return result;
}

PopupVerdict JudgeByMode(const PopupClassification& c, const std::string& originC, const std::string& destC,
                         SiteListLookup& lists)
{
    // The origin is looked up before the destination, and a hit on the origin skips the second
    // lookup.
    const auto listed = [&](SiteListKind list) {
        return (!originC.empty() && lists.Matches(list, originC, c.category)) ||
               (!destC.empty() && lists.Matches(list, destC, c.category));
    };
    switch (c.mode) {
    case kModeAllow:
        // The exempt flag has no say in this mode: a block list entry suppresses even a secure
        // origin's popup.
        return listed(SiteListKind::Block) ? PopupVerdict::Suppress : PopupVerdict::LetThrough;
    case kModeAsk:
        // The allow list goes first, so an address on both lists is let through.
        if (listed(SiteListKind::Allow))
            return PopupVerdict::LetThrough;
        if (listed(SiteListKind::Block))
            return PopupVerdict::Suppress;
        return c.exempt ? PopupVerdict::LetThrough : PopupVerdict::Ask;
    case kModeBlock:
        // The block list is not consulted, as suppression is already the default here.
        if (listed(SiteListKind::Allow) || c.exempt)
            return PopupVerdict::LetThrough;
        return PopupVerdict::Suppress;
    default:
        return PopupVerdict::LetThrough;
    }
}

PopupDecision DecidePopup(const PopupFacts& facts, PopupQuestions& ask, SiteListLookup& lists)
{
    const PopupClassification c = ClassifyPopup(facts, ask);
    if (c.unjudged)
        return PopupDecision{PopupVerdict::LetThrough, c.category};
    // Only the lookup loses the unparsed text; the classification above has already seen it.
    const std::string origin = facts.originParsed ? facts.originC : std::string();
    return PopupDecision{JudgeByMode(c, origin, facts.destC, lists), c.category};
}

bool IsUserInputInFrame(const InputFacts& input, HWND topParent)
{
    if (input.rememberedClickFrameExists && input.rememberedClickFrame == topParent &&
        InputWentToFrame(input, topParent))
        return true;
    // These two tests do not compare with topParent, so input in such a window counts for any
    // frame. The last one needs only the recorded class name and works after the window is gone.
    if (input.targetExists && input.targetTopLevelExists && EqualsNoCase(input.targetTopLevelClass, "MSAWT_Comp_Class"))
        return true;
    return IsBarClass(input.targetClass);
}

bool IsToolbarInput(const InputFacts& input, HWND topParent)
{
    if (InputWentToFrame(input, topParent))
        return true;
    // While the windows exist, the top-level class decides alone: a ToolbarWindow32 inside some
    // other top-level window fails here but passes IsUserInputInFrame. The recorded class serves
    // only once a window is gone.
    if (input.targetExists && input.targetTopLevelExists)
        return IsBarClass(input.targetTopLevelClass);
    return IsBarClass(input.targetClass);
}

bool IsErrorPageAddress(const std::string& destination)
{
    // The match is case-sensitive and may fall anywhere in the address.
    return destination.find("/error/") != std::string::npos;
}
