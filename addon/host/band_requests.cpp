// What the other windows of the band's browser window ask of it: the toolbar passes on the
// frame subclass's questions (the page address, the system menu, a normal window, whether a
// page may resize its window), and the toolbar's commands open an address in a new window or
// bring the last popup back.
#include "host/band.h"

#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "guard/download_candidate_scan.h"
#include "host/browser_calls.h"
#include "host/popup_hooks.h"
#include "levels/page_kinds.h"
#include "popup/decision/popup_category.h"
#include "resources/resource.h"
#include "winlib/variant.h"

// What the other windows of this browser window ask the band through its toolbar.
LRESULT CAdwardenBand::AnswerToolbar(WPARAM argument, LPARAM code, bool& handled)
{
    switch (code) {
    case kNotifyGetPageAddress:
        return SendPageAddress(reinterpret_cast<HWND>(argument)) ? 1 : 0;
    case kNotifySystemMenuOpens:
        return AnswerSystemMenu(reinterpret_cast<HMENU>(argument));
    case kNotifyMakeNormal:
        MakeWindowNormal();
        return 1;
    case kNotifyResizeAllowed:
        return ResizeAllowed() ? 1 : 0;
    case kNotifyDialogDecision:
        return m_dialogJudge.AnswerDecision(argument);
    case kNotifyUselessWarningAsk:
        return CDialogJudge::AnswerUselessWarning();
    case kNotifyGuardMayAct:
        return GuardMayAct() ? 1 : 0;
    case kNotifyDownloadCandidates:
        return static_cast<LRESULT>(AddDownloadCandidates(argument));
    case kNotifyOpenHelpPage:
        return OpenHelpPage(argument) ? 1 : 0;
    default:
        handled = false;
        return 0;
    }
}

// The publisher guard keeps out while the add-on is off or an override key is held, and
// once when the user asked to see the last refused download again.
bool CAdwardenBand::GuardMayAct()
{
    if (IsDisabled() || IsOverrideKeyDown())
        return false;
    if (m_nShowLastCategory == kCategorySoftwareDownload) {
        m_nShowLastCategory = 0;
        return false;
    }
    return true;
}

// Every page of the window known to the band gives its elements that want software
// installed, each with the address the browser shows.
size_t CAdwardenBand::AddDownloadCandidates(WPARAM request)
{
    DownloadCandidates* candidates = DownloadCandidatesOf(request);
    if (!candidates)
        return 0;
    const std::string page = LocationAddress().text;
    size_t added = 0;
    for (const auto& tracker : m_trackers.Current()) {
        if (const winlib::ComPtr<IHTMLDocument2> document = tracker->Document())
            added += ::AddDownloadCandidates(document.get(), page, candidates->records);
    }
    return added;
}

bool CAdwardenBand::OpenHelpPage(WPARAM request)
{
    const std::string* address = HelpPageAddressOf(request);
    if (!address || !m_pIE)
        return false;
    OpenInNewWindow(*address, nullptr, false);
    return true;
}

// The address the browser shows goes to the query window that asks for it, as a copy;
// false when there is none or the asker is not a query window.
bool CAdwardenBand::SendPageAddress(HWND asker) const
{
    if (!HasWindowClass(asker, names::kQueryWindowClass))
        return false;
    const std::string address = LocationAddress().text;
    return !address.empty() && SendCopiedText(asker, m_toolbar.Window(), kNotifyGetPageAddress, address);
}

// The frame's system menu opens: "Make this a normal window" is of use only when the
// window lacks a bar it normally has or cannot be sized.
LRESULT CAdwardenBand::AnswerSystemMenu(HMENU menu) const
{
    VARIANT_BOOL menuBar = VARIANT_FALSE;
    VARIANT_BOOL addressBar = VARIANT_FALSE;
    int toolBar = 0;
    bool barsShown = false;
    if (m_pIE && SUCCEEDED(m_pIE->get_MenuBar(&menuBar)) && SUCCEEDED(m_pIE->get_ToolBar(&toolBar)) &&
        SUCCEEDED(m_pIE->get_AddressBar(&addressBar)))
        barsShown = menuBar != VARIANT_FALSE && toolBar != 0 && addressBar != VARIANT_FALSE;
    const HWND frame = FindTopLevelFrame(m_toolbar.Window());
    const UINT sizeState = ::GetMenuState(menu, SC_SIZE, MF_BYCOMMAND);
    const bool sizable = sizeState != static_cast<UINT>(-1) && !(sizeState & (MF_GRAYED | MF_DISABLED));
    const bool normal = barsShown && (::IsZoomed(frame) || sizable);
    ::EnableMenuItem(menu, kSysCommandMakeNormalWindow, MF_BYCOMMAND | (normal ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(menu, kSysCommandForceOntoScreen, MF_BYCOMMAND | MF_ENABLED);
    return 1;
}

void CAdwardenBand::MakeWindowNormal()
{
    if (!m_pIE)
        return;
    m_pIE->put_MenuBar(VARIANT_TRUE);
    m_pIE->put_ToolBar(1);
    m_pIE->put_StatusBar(VARIANT_TRUE);
    m_pIE->put_Visible(VARIANT_TRUE);
    m_pIE->put_Resizable(VARIANT_TRUE);
    m_pIE->put_AddressBar(VARIANT_TRUE);
}

// Pages of the local machine, the intranet and the trusted sites may resize their window;
// it is only reported.
bool CAdwardenBand::ResizeAllowed()
{
    if (ReadSetting(setting::ResizeEnabled) == 1 || IsExemptZone(CanonicalizeDecoded(LocationAddress().text), false)) {
        MarkFound(page_kind::kResize);
        return true;
    }
    if (::IsWindowVisible(m_hWndTopParent) && !m_bClosing) {
        MarkTurnedOff(page_kind::kResize);
        return false; // the frame subclass keeps the window's size
    }
    return true;
}

void CAdwardenBand::OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow)
{
    if (!m_pIE)
        return;
    if (extent && extent->cx && extent->cy && !CPopupHooks::IsExtentPending())
        CPopupHooks::InstallExtentHook(*extent);
    winlib::Bstr address(url);
    winlib::Variant flags = winlib::Variant::FromLong(sameWindow ? 0 : navOpenInNewWindow);
    winlib::Variant empty;
    if (sameWindow) {
        m_pIE->Navigate(address.get(), flags.get(), empty.get(), empty.get(), empty.get());
        return;
    }
    m_bOwnNavigation = true;
    m_pIE->Navigate(address.get(), flags.get(), empty.get(), empty.get(), empty.get());
    m_bOwnNavigation = false;
}

void CAdwardenBand::ShowLastPopup(const std::string& originUrl, DWORD category)
{
    const std::string text =
        LoadResourceString(category == kCategoryExit ? IDS_SHOW_LAST_EXIT_POPUP : IDS_SHOW_LAST_POPUP);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    if (::MessageBoxA(m_hWndTopParent, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_strShowLastURL = originUrl;
    m_nShowLastCategory = category;
    if (m_pIE)
        Navigate2(m_pIE.get(), originUrl, 0);
}

// Settings the page obeys changed. The user chose on the options ("AskRefresh") whether
// pages reload then: 0 always, 1 after asking, 2 never.
void CAdwardenBand::RefreshPage()
{
    if (m_bRefreshing || !m_pIE)
        return;
    m_bRefreshing = true;
    struct EndOfRefresh {
        bool& refreshing;
        ~EndOfRefresh() { refreshing = false; }
    } end{m_bRefreshing};
    const DWORD ask = ReadSetting(setting::AskRefresh);
    bool refresh = ask != 2;
    if (ask == 1) {
        const std::string text = LoadResourceString(IDS_ASK_REFRESH);
        const std::string caption = LoadResourceString(IDS_PROJNAME);
        refresh = ::MessageBoxA(m_hWndTopParent, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (refresh && m_pIE) {
        ResetPageStatus();
        m_pIE->Refresh();
    }
}

// The browser measures the band again (the toolbar's width follows its settings).
void CAdwardenBand::BandInfoChanged()
{
    const auto target = winlib::QueryAs<IOleCommandTarget>(m_spUnkSite.get(), IID_IOleCommandTarget);
    if (!target)
        return;
    winlib::Variant band = winlib::Variant::FromLong(static_cast<LONG>(m_dwBandId));
    target->Exec(&CGID_DeskBand, DBID_BANDINFOCHANGED, OLECMDEXECOPT_DODEFAULT, band.get(), nullptr);
}

void CAdwardenBand::RefreshFlashEnabled()
{
    m_bFlashEnabled = ReadSetting(setting::FlashEnabled) != 0;
}

void CAdwardenBand::RefreshWarnings()
{
    m_status.SetWarnings(ReadSetting(setting::Warnings));
}

// Useless warning dialogs are one kind of the page status.
void CAdwardenBand::WarningDialogSeen(bool closed)
{
    if (closed)
        MarkTurnedOff(page_kind::kWarnings);
    else
        MarkFound(page_kind::kWarnings);
}
