#include "popup/query/sp_query_window.h"

#include "foundation/address_forms.h"
#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/no_case.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/trace.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "popup/decision/log_file.h"
#include "popup/decision/verdict_trace.h"
#include "popup/query/query_parent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr char kBlankPrefix[] = "about:blank%01%01";
// A popup suppressed without asking closes after this long when no page loads at all.
constexpr UINT kNothingLoadsMs = 10000;
// A popup to be asked about is put to the user this soon.
constexpr UINT kAskDelayMs = 300;

void IncrementBlockedCount()
{
    // A read-modify-write without a lock: two processes counting at the same instant may
    // lose one, which a counter shown to the user can afford.
    WriteSetting(setting::BlockedCount, ReadSetting(setting::BlockedCount) + 1);
}

void HandToOriginToolbar(HWND queryWindow, const PopupHandoff& handoff, const std::string& destination, SIZE area)
{
    if (!::IsWindow(handoff.originWindow))
        return;
    PopupHandoff last = handoff;
    last.ask = true;
    last.destinationAddress = destination;
    last.hasSize = true;
    last.width = static_cast<DWORD>(area.cx);
    last.height = static_cast<DWORD>(area.cy);
    // The toolbar keeps its own copy of the bytes; a hung browser must not hang this one.
    std::vector<BYTE> bytes = EncodePopupHandoff(last);
    SendCopyData(handoff.originWindow, queryWindow, kNotifyPopupSuppressed, bytes.data(), bytes.size());
}

void TraceAnswer(unsigned identity, const char* verdict, const PopupHandoff& handoff)
{
    TraceVerdict(identity, "QU", verdict, handoff.category, handoff.originAddress, handoff.destinationAddress);
}

} // namespace

bool IsMeaninglessDestination(const std::string& destination)
{
    return destination.empty() || IsScriptUrl(destination) || StartsWithNoCase(destination, "view-source:") ||
           EqualsNoCase(destination, "about:blank") || EqualsNoCase(destination, "blank");
}

bool IsFirstAddressOfPopup(const std::string& destination, const std::string& address)
{
    if (IsMeaninglessDestination(destination) && IsMeaninglessDestination(address))
        return true;
    return NormalizeUrl(address, false) == destination;
}

std::string WithoutBlankPrefix(const std::string& destination)
{
    return StartsWithNoCase(destination, kBlankPrefix) ? destination.substr(sizeof kBlankPrefix - 1) : destination;
}

SIZE PageAreaOf(HWND frame)
{
    RECT client{};
    const HWND view = FindDescendantByClass(frame, names::kBrowserViewClass);
    if (!view || !::GetClientRect(view, &client))
        return SIZE{0, 0};
    return SIZE{client.right - client.left, client.bottom - client.top};
}

const winlib::MessageTable<CSPQueryWindow>& CSPQueryWindow::MessageMap()
{
    static const winlib::MessageEntry<CSPQueryWindow> entries[] = {
        {PopupStateMsg(), &CSPQueryWindow::OnPopupState},
        {WM_COPYDATA, &CSPQueryWindow::OnCopyData},
        {WM_TIMER, &CSPQueryWindow::OnTimer},
        {WM_DESTROY, &CSPQueryWindow::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

HWND CSPQueryWindow::CreateIn(HWND frame, PopupHandoff handoff)
{
    static const bool registered = [] {
        RegisterWindowClass();
        WNDCLASSEXA existing{};
        existing.cbSize = sizeof existing;
        return ::GetClassInfoExA(ModuleInstance(), ClassName(), &existing) != FALSE;
    }();
    if (!registered)
        return nullptr;
    std::unique_ptr<CSPQueryWindow> window(new CSPQueryWindow(std::move(handoff)));
    // Made while the frame itself is being born: the frame must not hear of its child
    // before its own creation messages.
    const HWND hwnd = window->Create(frame, RECT{0, 0, 0, 0}, "", WS_CHILD, WS_EX_NOPARENTNOTIFY);
    winlib::ReleaseToWindow(std::move(window));
    return hwnd;
}

LRESULT CSPQueryWindow::OnPopupState(UINT, WPARAM wParam, LPARAM, bool&)
{
    switch (wParam) {
    case kQueryStart:
        Start();
        break;
    case kQueryBlankLoaded:
        BlankLoaded();
        break;
    case kQueryTimerFired:
        TimerFired();
        break;
    case kQueryFrameCloses:
        RecordBeforeTheEnd();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CSPQueryWindow::OnCopyData(UINT, WPARAM, LPARAM lParam, bool&)
{
    // Both texts come from the band and the toolbar of this very frame, which run on this
    // thread; a text sent from any other thread or process is not theirs.
    if (::InSendMessageEx(nullptr) != ISMEX_NOSEND)
        return FALSE;
    const std::optional<CopiedText> text = CopiedTextOf(lParam);
    if (!text)
        return FALSE;
    switch (text->code) {
    case kQueryPopupNavigates:
        PopupNavigates(text->text.c_str());
        return TRUE;
    case kNotifyGetPageAddress:
        m_shownAddress = text->text;
        return TRUE;
    case kQueryFirstNavigation:
        return FirstNavigation(text->text) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

LRESULT CSPQueryWindow::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (wParam != kTimerId) {
        handled = false;
        return 0;
    }
    ::KillTimer(Handle(), kTimerId);
    ::PostMessageA(Handle(), PopupStateMsg(), kQueryTimerFired, 0);
    return 0;
}

LRESULT CSPQueryWindow::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    RecordBeforeTheEnd();
    m_handoff.reset();
    handled = false;
    return 0;
}

void CSPQueryWindow::Start()
{
    StartTimer(m_handoff && m_handoff->ask ? kAskDelayMs : kNothingLoadsMs);
}

void CSPQueryWindow::BlankLoaded()
{
    ::KillTimer(Handle(), kTimerId);
    if (!::SetTimer(Handle(), kTimerId, ReadCloseWaitTime(), nullptr)) {
        ::PostMessageA(PopupFrame(), WM_CLOSE, 0, 0);
        return;
    }
    if (!m_handoff || m_handoff->ask)
        return;
    const HWND frame = PopupFrame();
    RecordPopup(frame, *m_handoff, m_handoff->destinationAddress);
    ::PostMessageA(frame, PopupStateMsg(), kFrameOkToActivate, 0);
}

void CSPQueryWindow::TimerFired()
{
    const HWND frame = PopupFrame();
    if (!frame)
        return;
    std::optional<PopupHandoff> handoff = std::move(m_handoff);
    m_handoff.reset();
    if (!handoff)
        return; // nothing was handed off for this frame: it stays as it is
    if (handoff->ask) {
        RunQuery(frame, *handoff);
        return;
    }
    RecordPopup(frame, *handoff, handoff->destinationAddress);
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
}

void CSPQueryWindow::PopupNavigates(const char* address)
{
    if (m_handoff && !m_handoff->ask)
        RecordPopup(PopupFrame(), *m_handoff, address);
}

void CSPQueryWindow::RecordBeforeTheEnd()
{
    if (m_handoff && !m_handoff->ask)
        RecordPopup(PopupFrame(), *m_handoff, m_handoff->destinationAddress);
}

bool CSPQueryWindow::FirstNavigation(const std::string& address)
{
    if (!m_handoff || IsFirstAddressOfPopup(m_handoff->destinationAddress, address))
        return true;
    // A frame caught in the moment between a decision and its popup's frame, when that
    // frame never came (another program took the request): an unrelated window, which is
    // neither recorded nor closed.
    m_handoff.reset();
    ::SendMessageA(PopupFrame(), PopupStateMsg(), kFrameNotThePopup, 0);
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
    return false;
}

void CSPQueryWindow::StartTimer(UINT milliseconds)
{
    if (!::SetTimer(Handle(), kTimerId, milliseconds, nullptr))
        ::PostMessageA(PopupFrame(), WM_CLOSE, 0, 0);
}

void CSPQueryWindow::RunQuery(HWND frame, const PopupHandoff& handoff)
{
    CQueryParent query(handoff.destinationAddress, handoff.originAddress, handoff.category,
                       ReadSetting(setting::ShowAdvanced));

    // The question sits over the popup: the frame goes on top of everything while it is
    // asked, and back to its place afterwards.
    HWND above = nullptr;
    const bool madeTopmost = (::GetWindowLongPtrA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
    if (madeTopmost) {
        above = ::GetWindow(frame, GW_HWNDPREV);
        ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const INT_PTR answer = query.DoModal(frame);
    if (madeTopmost && ::IsWindow(frame)) {
        ::SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (above && ::IsWindow(above))
            ::SetWindowPos(frame, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    if (answer != IDNO) {
        TraceAnswer(Identity(), "Allowed", handoff);
        ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
        return;
    }
    RecordPopup(frame, handoff, handoff.destinationAddress);
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    TraceAnswer(Identity(), "Suppressed", handoff);
}

void CSPQueryWindow::RecordPopup(HWND frame, const PopupHandoff& handoff, const std::string& destination)
{
    if (m_bRecorded)
        return;
    m_bRecorded = true;
    IncrementBlockedCount();

    const SIZE area = PageAreaOf(frame);
    std::string logged = destination;
    if (CLogFile* const log = ProcessLogFile()) {
        if (IsMeaninglessDestination(logged)) {
            const std::string shown = AddressShownBy(frame);
            if (!shown.empty())
                logged = shown;
        }
        logged = WithoutBlankPrefix(logged);
        log->AddEntry(handoff.category, handoff.originAddress, logged, static_cast<DWORD>(area.cx),
                      static_cast<DWORD>(area.cy));
    }
    HandToOriginToolbar(Handle(), handoff, logged, area);
}

// The popup frame's toolbar answers kNotifyGetPageAddress by sending the address back as
// WM_COPYDATA, before its answer to the question returns.
std::string CSPQueryWindow::AddressShownBy(HWND frame)
{
    const HWND toolbar = FindDescendantByClass(frame, names::kToolbarClass);
    if (!toolbar)
        return std::string();
    m_shownAddress.reset();
    ::SendMessageA(toolbar, NotifyMsg(), reinterpret_cast<WPARAM>(Handle()), kNotifyGetPageAddress);
    std::string shown = m_shownAddress.value_or(std::string());
    m_shownAddress.reset();
    return shown;
}

HWND CSPQueryWindow::PopupFrame() const
{
    return FindTopLevelFrame(Handle());
}

unsigned CSPQueryWindow::Identity() const noexcept
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this));
}
