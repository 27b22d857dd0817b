/*
 * Turns the facts about a dialog, and a few questions put to the browser, into one verdict.
 * DecideDialog first returns the cases that are not to be judged, and settles script errors by
 * themselves. For the rest, ChooseCategory names the situation and a mode, which JudgeByMode
 * weighs together with the site lists. The order of the tests matters, since the first that fits
 * decides.
 */
#include "dialogs/dialog_decision.h"

#include "dialogs/dialog_kind.h"
#include "foundation/no_case.h"
#include "popup/page/page_event_type.h"

namespace {

struct Choice {
    DWORD category = kCategoryUnknown;
    DWORD mode = kModeAllow;
    bool exempt = false;
};

DialogDecision Unjudged()
{
    return DialogDecision{};
}

// Kinds the browser also opens from its own menus are judged only when no menu command runs.
bool IsMenuKind(DWORD kind)
{
    return kind == kDialogAddFavorite || kind == kDialogHtml;
}

Choice ChooseCategory(const DialogFacts& facts, int trigger, const std::string& address, DialogQuestions& ask)
{
    const DWORD query = facts.query;
    if (facts.topPageEvent == kEventBeforeUnload) {
        if (ask.IsToolbarInput())
            return Choice{kCategoryInteraction, kModeAllow, false};
        // With no toolbar input the old input is dropped and the tests go on; unless the address
        // or a load trigger settles it first, this event ends up as an exit.
        ask.ForgetLastInput();
    }
    // The address exemptions come before the load and exit tests, so an exempt page keeps its
    // exemption in those cases too.
    if (facts.allowSecure && StartsWithNoCase(address, "https://"))
        return Choice{kCategorySecure, kModeAllow, true};
    if (ask.IsExemptZone(address))
        return Choice{kCategoryExemptZone, kModeAllow, true};
    if (trigger == kEventLoad) {
        if (ask.IsToolbarInput())
            return Choice{kCategoryInteraction, kModeAllow, false};
        return Choice{kCategoryAutomatic, query, false};
    }
    if (facts.closing || trigger == kEventUnload || facts.topPageEvent == kEventBeforeUnload)
        return Choice{kCategoryExit, query, false};
    if (facts.topPageEvent == kEventUnload) {
        // Toolbar input during unload counts as the user's doing if the ready state cannot be read
        // or is "interactive". With "complete", for example, the dialog is treated as an exit
        // dialog.
        if (ask.IsToolbarInput()) {
            const std::optional<std::string> state = ask.ReadyState();
            if (!state)
                return Choice{kCategoryInteraction, kModeAllow, false};
            if (*state == "interactive") {
                // The input is spent here, so it does not also excuse the next dialog.
                ask.ForgetLastInput();
                return Choice{kCategoryInteraction, kModeAllow, false};
            }
        }
        return Choice{kCategoryExit, query, false};
    }
    if (ask.IsToolbarInput())
        return Choice{kCategoryInteraction, kModeAllow, false};
    return Choice{kCategoryAutomatic, query, false};
}

} // namespace

DialogDecision DecideDialog(const DialogFacts& facts, DialogQuestions& ask, SiteListLookup& lists)
{
    if (facts.disabled || facts.closeBits == 0)
        return Unjudged();

    const DWORD bit = CloseBitOf(facts.kind);
    if (facts.kind == kDialogScriptError) {
        // For a script error the close bit has to be set, and the override key leaves the dialog
        // unjudged.
        if (!(facts.closeBits & bit) || facts.overrideKeyDown)
            return Unjudged();
        // Input on the status bar keeps this error dialog open, and is forgotten so that it counts
        // once.
        if (ask.IsStatusBarInput()) {
            ask.ForgetLastInput();
            return Unjudged();
        }
        DialogDecision decision;
        decision.verdict = DialogVerdict::CloseScriptError;
        decision.address = ask.PageAddress().text;
        return decision;
    }
    // A kind whose bit is 0 has no switch of its own and is judged whenever closeBits is not 0.
    if (bit && !(facts.closeBits & bit))
        return Unjudged();
    if (IsMenuKind(facts.kind) && ask.IsMenuCommandRunning())
        return Unjudged();

    const int trigger = ask.ClassifyTrigger();
    DialogDecision decision;
    const winlib::NarrowAddress page = ask.PageAddress();
    decision.address = page.text;
    // Here the override key gives a let-through with its own category, where a script error is
    // left unjudged.
    if (facts.overrideKeyDown) {
        decision.verdict = DialogVerdict::LetThrough;
        decision.category = kCategoryControlKey;
        return decision;
    }

    Choice choice = ChooseCategory(facts, trigger, decision.address, ask);
    // A pending show-last request lets a dialog of the same category through; just the exit
    // category asks the caller to forget the request.
    if (facts.showLastPending && facts.showLastCategory == choice.category) {
        choice.mode = kModeLetThrough;
        choice.exempt = true;
        decision.forgetShowLast = choice.category == kCategoryExit;
    }
    // Tested after the show-last case, so a nested frame replaces the category and mode chosen
    // there.
    if (ask.IsNestedFrame()) {
        choice.category = kCategoryNested;
        choice.mode = kModeBlock;
    }
    decision.category = choice.category;

    PopupClassification classification;
    classification.category = choice.category;
    classification.mode = choice.mode;
    classification.exempt = choice.exempt;
    // The lists know sites by their canonical address; one that cannot be read exactly is
    // looked up in none.
    PopupFacts forms;
    SetJudgedAddresses(forms, page.text, page.exact, std::string(), true);
    const std::string listed = forms.originParsed ? forms.originC : std::string();
    switch (JudgeByMode(classification, listed, std::string(), lists)) {
    case PopupVerdict::LetThrough:
        decision.verdict = DialogVerdict::LetThrough;
        break;
    case PopupVerdict::Suppress:
        decision.verdict = DialogVerdict::Close;
        break;
    case PopupVerdict::Ask:
        // The dialog is itself the question to the user.
        decision.verdict = DialogVerdict::Unjudged;
        break;
    }
    return decision;
}
