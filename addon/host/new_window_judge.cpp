#include "host/new_window_judge.h"

#include "foundation/address_forms.h"
#include "foundation/browser_version.h"
#include "foundation/last_input_target.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/override_keys.h"
#include "foundation/popup_handoff.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "host/browser_calls.h"
#include "host/popup_hooks.h"
#include "levels/page_kinds.h"
#include "popup/decision/verdict_trace.h"
#include "popup/lists/site_lists.h"
#include "popup/page/document_facts.h"

#include <atomic>

namespace {

// The frame of the last click that may open a window. Browser windows of one process may
// run on different threads, and a click in one may open a window from another.
std::atomic<HWND> g_clickFrame{nullptr};

std::string ClassNameOf(HWND window, int limit)
{
    // One more than limit, because GetClassNameA counts the closing zero in the size it is given.
    // A failed call returns 0 and yields an empty name.
    std::string name(static_cast<size_t>(limit) + 1, '\0');
    const int length = ::GetClassNameA(window, name.data(), limit + 1);
    name.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return name;
}

} // namespace

CNewWindowJudge::CNewWindowJudge(JudgedWindow& window, const CFrameTrackers& trackers, CPageStatusMasks& status)
    : m_window(window), m_trackers(trackers), m_status(status), m_bOldBrowser(IsBrowserBefore55())
{
}

// The input target and the click frame are cleared together, because GatherInputFacts reports both
// and one left behind could still speak for a later window.
void CNewWindowJudge::ForgetLastClick() noexcept
{
    ClearLastInputTarget();
    g_clickFrame.store(nullptr);
}

void CNewWindowJudge::OnNewWindow2()
{
    if (ReadSetting(setting::Disabled) || m_window.IsOwnNavigation())
        return;
    // A starting value: FindClickedFrame takes it as input and may replace it, so the test below
    // sees the refined type.
    m_nEventType = DetermineEventType(m_window.Browser(), m_bOldBrowser, m_trackers);
    const ClickAnalysis click = FindClickedFrame();
    // Without a clicked frame, an older click must not vouch for this request.
    // kEventMenuExtUnknown is the exception and goes on to RememberClickFrame even then.
    if (!click.frame && m_nEventType != kEventMenuExtUnknown)
        g_clickFrame.store(nullptr);
    else
        RememberClickFrame();
}

ClickAnalysis CNewWindowJudge::FindClickedFrame()
{
    // The stored event type and link flag go in and come back updated, so a repeated search builds
    // on the result of the one before.
    const ClickAnalysis click = ::FindClickedFrame(m_trackers, m_window.Browser(), m_nEventType, m_bNewWindowLink);
    m_nEventType = click.eventType;
    m_bNewWindowLink = click.newWindowLink;
    if (click.forgetClickTarget)
        ForgetLastClick();
    return click;
}

void CNewWindowJudge::RememberClickFrame()
{
    // Loading and unloading are not clicks, so they wipe the remembered frame instead of setting
    // it.
    if (m_nEventType == kEventUnload || m_nEventType == kEventLoad) {
        g_clickFrame.store(nullptr);
        return;
    }
    // With the focus outside a browser view nothing is stored, and the frame remembered earlier
    // stays.
    if (IsWithinWindowOfClass(::GetFocus(), names::kBrowserViewClass))
        g_clickFrame.store(FindTopLevelFrame(BrowserWindowOf(m_window.Browser())));
}

bool CNewWindowJudge::IsExemptZone(const std::string& originC)
{
    return m_window.IsExemptZone(originC);
}

bool CNewWindowJudge::IsUserInputInFrame()
{
    return ::IsUserInputInFrame(GatherInputFacts(), m_window.TopParent());
}

// Answers by running the search again, which also changes m_nEventType and may forget the last
// click.
int CNewWindowJudge::FindClickedFrameEventType()
{
    FindClickedFrame();
    return m_nEventType;
}

bool CNewWindowJudge::IsErrorPageRequest(const std::string& originC, const std::string& destC)
{
    // The window search runs only for a blank origin, and the destination is checked last; all
    // three conditions must hold.
    return IsAboutBlank(originC) && FindDescendantByClass(m_window.TopParent(), names::kBrowserViewClass) &&
           IsErrorPageAddress(destC);
}

bool CNewWindowJudge::IsNestedPopupFrame()
{
    return m_window.TopParent() && m_window.IsHiddenPopupFrame();
}

bool CNewWindowJudge::IsToolbarInput() const
{
    return ::IsToolbarInput(GatherInputFacts(), m_window.TopParent());
}

InputFacts CNewWindowJudge::GatherInputFacts() const
{
    // The remembered handles may belong to windows destroyed since the input, so their existence
    // is checked now and reported beside them.
    const LastInputTarget target = GetLastInputTarget();
    InputFacts facts;
    facts.rememberedClickFrame = g_clickFrame.load();
    facts.rememberedClickFrameExists = ::IsWindow(facts.rememberedClickFrame) != FALSE;
    facts.targetTopLevel = target.topLevel;
    facts.targetExists = target.window && ::IsWindow(target.window);
    facts.targetTopLevelExists = target.topLevel && ::IsWindow(target.topLevel);
    if (facts.targetTopLevelExists)
        facts.targetTopLevelClass = ClassNameOf(target.topLevel, 256);
    facts.targetClass = target.className;
    const HWND capture = ::GetCapture();
    // Mouse capture held by a Flash player window does not count as elsewhere, and neither does no
    // capture at all.
    facts.captureElsewhere = capture && !HasWindowClass(capture, names::kFlashPlayerClass);
    return facts;
}

void CNewWindowJudge::Decide(const winlib::NarrowAddress& destination, VARIANT_BOOL* processed)
{
    if (ReadSetting(setting::Disabled) || m_window.IsOwnNavigation())
        return;

    PopupFacts facts;
    facts.overrideKeyDown = IsOverrideKeyDown();
    const winlib::NarrowAddress present = m_window.LocationAddress();
    const SourceFrame source = FindSourceFrame(m_trackers);
    m_nEventType = source.eventType;
    if (m_nEventType == kEventMouseOver)
        ForgetLastClick();
    else if (m_nEventType == kEventMouseDown)
        RememberClickFrame();

    const winlib::ComPtr<IHTMLDocument2> sourceDocument = source.tracker ? source.tracker->Document() : nullptr;
    const winlib::NarrowAddress origin = source.tracker ? DocumentUrl(sourceDocument.get()) : present;
    SetJudgedAddresses(facts, origin.text, origin.exact, destination.text, destination.exact);
    facts.allowSecure = ReadSetting(setting::AllowSecure);
    facts.closing = m_window.IsClosing();
    facts.eventType = m_nEventType;
    facts.query = ReadSetting(setting::Query);
    facts.strictBlocking = ReadSetting(setting::StrictBlocking);

    // Another sink may have taken the request already: then no frame is coming, and a
    // hook or hand-off left waiting would catch some later, unrelated window.
    const bool frameFollows = !processed || *processed == VARIANT_FALSE;

    const PopupDecision decision = JudgeWithLists(facts);
    switch (decision.verdict) {
    case PopupVerdict::LetThrough:
        LetThrough(decision.category, facts.originC, facts.destC, frameFollows);
        break;
    case PopupVerdict::Ask:
        Ask(decision.category, facts.originC, facts.destC, frameFollows);
        break;
    case PopupVerdict::Suppress: {
        const std::string state = DocumentReadyState(sourceDocument.get());
        const bool sourceStillLoading = EqualsNoCase(state, "uninitialized") || EqualsNoCase(state, "loading");
        Suppress(decision.category, facts.originC, facts.destC, sourceStillLoading, frameFollows, processed);
        break;
    }
    }
}

// The lists' mutex is held for the look-ups only, not while the verdict is carried out.
PopupDecision CNewWindowJudge::JudgeWithLists(const PopupFacts& facts)
{
    CDecisionLists lists;
    return DecidePopup(facts, *this, lists);
}

void CNewWindowJudge::Suppress(DWORD category, const std::string& originC, const std::string& destC,
                               bool sourceStillLoading, bool frameFollows, VARIANT_BOOL* processed)
{
    PlayPopupSound(false);
    if (ReadSetting(setting::AllowPopupNavigation) == 2) {
        // The browser creates no window at all; nothing is logged or counted for it.
        if (processed)
            *processed = VARIANT_TRUE;
    } else if (frameFollows && !CPopupHooks::IsHeldPopupHookPending()) {
        HandOff(category, false, originC, destC);
    }
    m_status.MarkTurnedOff(page_kind::kPopups);
    if (sourceStillLoading)
        m_status.Reset();
    TraceDecision("Suppressed", category, originC, destC);
}

void CNewWindowJudge::Ask(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows)
{
    m_status.MarkFound(page_kind::kPopups);
    if (frameFollows && !CPopupHooks::IsHeldPopupHookPending())
        HandOff(category, true, originC, destC);
}

void CNewWindowJudge::LetThrough(DWORD category, const std::string& originC, const std::string& destC,
                                 bool frameFollows)
{
    PlayPopupSound(true);
    m_status.MarkFound(page_kind::kPopups);
    TraceDecision("Allowed", category, originC, destC);
    ForgetLastClick();
    if (frameFollows && !CPopupHooks::IsLetThroughHookPending())
        CPopupHooks::InstallLetThroughHook();
}

// The popup's description waits in DefData for its frame; only when it could be stored is
// the frame worth catching.
void CNewWindowJudge::HandOff(DWORD category, bool ask, const std::string& originC, const std::string& destC)
{
    PopupHandoff record;
    record.originWindow = m_window.Toolbar();
    record.category = category;
    record.ask = ask;
    record.originAddress = originC;
    record.destinationAddress = destC;
    // The record is stored before the hook is installed, so it is already there when the hook
    // catches the frame.
    if (StorePendingHandoff(record))
        CPopupHooks::InstallHeldPopupHook();
}

void CNewWindowJudge::TraceDecision(const char* verdict, DWORD category, const std::string& originC,
                                    const std::string& destC) const
{
    TraceVerdict(m_window.Identity(), "NW", verdict, category, originC, destC);
}
