/*
 * Steps in when the browser shows a security warning and decides by publisher whether to refuse,
 * stay silent or ask first. Watch picks out the dialog, and Start refuses a never-trusted
 * publisher at once; otherwise RecheckDue runs later and looks at both lists. The warning's answer
 * reaches the browser's dialog as a posted button command. Both ask flags are false until
 * WarnOfPublisher sets them, so FilterCommand raises no question for a publisher found on a list.
 */
#include "guard/publisher_guard.h"

#include "dialogs/aw_locale_stuff.h"
#include "dialogs/dialog_kind.h"
#include "dialogs/dialog_suppression.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "guard/guard_band_requests.h"
#include "guard/publisher_lists.h"
#include "guard/publisher_question.h"
#include "guard/publisher_warning.h"
#include "guard/security_warning.h"
#include "popup/decision/popup_category.h"
#include "resources/resource.h"

#include <new>

namespace {

void PostCommand(HWND dialog, WORD command)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}

// The browser raises its warning above every window; the guard's own must be able to
// come in front of it.
void LeaveTopmostLayer(HWND dialog)
{
    const LONG_PTR extended = ::GetWindowLongPtrA(dialog, GWL_EXSTYLE);
    ::SetWindowLongPtrA(dialog, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_TOPMOST));
    ::SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

std::unique_ptr<GuardedDialog> CPublisherGuard::Watch(HWND dialog, HWND band)
{
    if (!ReadSetting(setting::RAzadeEnabled))
        return nullptr;
    const SecurityWarningLooks looks = ReadSecurityWarning(dialog);
    // The band is asked only about a dialog already recognised as a security warning, and nothing
    // on the dialog is changed before both tests pass.
    if (!IsSecurityWarning(looks, CAWLocaleStuff::Process().SecWarnTitle()) || !GuardMayAct(band))
        return nullptr;
    LeaveTopmostLayer(dialog);
    // When memory runs out the result is null and the dialog goes unwatched.
    std::unique_ptr<CPublisherGuard> guard(
        new (std::nothrow) CPublisherGuard(dialog, band, looks.publisher, ProgramNameOf(looks.programText)));
    if (guard)
        guard->Start();
    return guard;
}

CPublisherGuard::CPublisherGuard(HWND dialog, HWND band, std::string publisher, std::string program)
    : m_hWndDialog(dialog), m_hWndBand(band), m_strPublisher(std::move(publisher)), m_strProgram(std::move(program))
{
}

void CPublisherGuard::Start()
{
    if (IsNeverTrusted(m_strPublisher))
        Refuse(ChooseDownload(AskDownloadCandidates(m_hWndBand)).page);
    else
        m_bWantsRecheck = true;
}

void CPublisherGuard::RecheckDue()
{
    // Cleared first because the warning below runs its own message loop, in which a second recheck
    // could otherwise raise a second warning.
    m_bWantsRecheck = false;
    if (!::IsWindow(m_hWndBand))
        return;
    const ChosenDownload chosen = ChooseDownload(AskDownloadCandidates(m_hWndBand));
    if (IsNeverTrusted(m_strPublisher))
        Refuse(chosen.page);
    else if (!IsDontAsk(m_strPublisher))
        WarnOfPublisher(chosen.page, chosen.download);
}

void CPublisherGuard::WarnOfPublisher(const std::string& page, const std::string& download)
{
    m_bAskTrust = true;
    m_bAskNeverTrust = true;
    PublisherHelpFacts facts;
    facts.publisher = m_strPublisher;
    facts.program = m_strProgram;
    facts.page = page;
    facts.download = download;
    CPublisherWarning warning(std::move(facts), m_hWndBand);
    const INT_PTR answer = warning.DoModal(m_hWndDialog);
    // The flags must be settled before the answer is posted, because FilterCommand reads them:
    // after Yes with the don't-ask box ticked, m_bAskTrust is false and Yes raises no further
    // question.
    if (warning.NeverTrustHandled())
        m_bAskNeverTrust = false;
    if (warning.DontAskChosen())
        m_bAskTrust = false;
    if (answer == IDYES || answer == IDNO)
        PostCommand(m_hWndDialog, static_cast<WORD>(answer));
}

void CPublisherGuard::Refuse(const std::string& page)
{
    PostCommand(m_hWndDialog, IDNO);
    RecordDialogSuppression(m_hWndDialog, m_hWndBand, kCategorySoftwareDownload, kDialogCertificate, page);
    PlayPopupSound(false);
}

bool CPublisherGuard::FilterCommand(WORD command)
{
    if (command == IDYES && m_bAskTrust) {
        switch (AskAboutPublisher(m_hWndDialog, IDS_CONFIRM_INSTALL, m_strPublisher)) {
        case IDYES:
            return false;
        case IDNO:
            // The Yes is held back and a No posted in its place; if that comes through here it
            // counts like a click on No, never-trust question included.
            PostCommand(m_hWndDialog, IDNO);
            return true;
        default:
            return true;
        }
    }
    if (command == IDNO && m_bAskNeverTrust) {
        // Cancel keeps the browser's dialog open; Yes and No both let the refusal go on, and only
        // Yes also asks for the publisher to be listed.
        const int answer = AskAboutPublisher(m_hWndDialog, IDS_CONFIRM_NEVER_TRUST, m_strPublisher);
        if (answer == IDCANCEL)
            return true;
        if (answer == IDYES)
            AddNeverTrusted(m_hWndDialog, m_strPublisher);
        return false;
    }
    return false;
}
