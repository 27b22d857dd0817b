/*
 * Recognises an HTML dialog frame by its title and closes it when the band's decision says so.
 * OnSetText looks at the first title and either leaves the frame alone, closes it, or sets
 * m_bScriptError to put the question off until OnShowWindow. Both closing paths end in CloseFrame,
 * whose m_bClosing makes OnPositionChanging strip the show flag from then on.
 */
#include "dialogs/aw_html_dialog_subclass.h"

#include "dialogs/aw_locale_stuff.h"
#include "dialogs/dialog_decision_record.h"
#include "dialogs/dialog_kind.h"
#include "dialogs/dialog_suppression.h"
#include "dialogs/resource_module.h"
#include "dialogs/window_hiding.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"

#include <memory>
#include <new>
#include <string>

void CAWHTMLDialogSubclass::AttachTo(HWND frame)
{
    std::unique_ptr<CAWHTMLDialogSubclass> subclass(new (std::nothrow) CAWHTMLDialogSubclass());
    if (subclass && subclass->Subclass(frame))
        winlib::ReleaseToWindow(std::move(subclass));
}

const winlib::MessageTable<CAWHTMLDialogSubclass>& CAWHTMLDialogSubclass::MessageMap()
{
    using S = CAWHTMLDialogSubclass;
    static const winlib::MessageEntry<S> entries[] = {
        {WM_SETTEXT, &S::OnSetText},
        {WM_SHOWWINDOW, &S::OnShowWindow},
        {WM_WINDOWPOSCHANGING, &S::OnPositionChanging},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CAWHTMLDialogSubclass::OnSetText(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    if (!m_bFirstTitle)
        return 0;
    // Used up before the checks, so a frame whose first title came while the add-on was disabled,
    // or was null, is not judged by a later one.
    m_bFirstTitle = false;
    if (ReadSetting(setting::Disabled) || !lParam)
        return 0;
    // A wide frame gets its title in wide form.
    const std::string title = IsWide() ? ToDialogCodePage(reinterpret_cast<const char16_t*>(lParam))
                                       : std::string(reinterpret_cast<const char*>(lParam));
    CAWLocaleStuff& texts = CAWLocaleStuff::Process();
    if (EqualsNoCase(title, texts.FindTitle()))
        return 0;
    const HWND band = BandWindowFor(Handle(), nullptr);
    if (!band)
        return 0;
    // This comparison minds upper and lower case, unlike the one for the Find title.
    if (title == texts.IEDialog2()) {
        m_bScriptError = true;
        return 0;
    }
    CDialogDecisionRequest request(kDialogHtml);
    if (!request.Send(band))
        return 0;
    RecordDialogSuppression(Handle(), band, request.Record().category, kDialogHtml, request.Record().origin);
    ClearVisibleStyleOf(Handle());
    // The title still reaches the frame through DefaultProc below; marking it handled keeps it
    // from being processed a second time.
    handled = true;
    const LRESULT answer = DefaultProc(message, wParam, lParam);
    CloseFrame();
    return answer;
}

LRESULT CAWHTMLDialogSubclass::OnShowWindow(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    handled = false;
    if (!m_bScriptError || !wParam || ReadSetting(setting::Disabled))
        return 0;
    const HWND band = BandWindowFor(Handle(), nullptr);
    CDialogDecisionRequest request(kDialogScriptError);
    // If the request does not succeed, m_bScriptError stays set and the next show asks again.
    if (!band || !request.Send(band))
        return 0;
    m_bScriptError = false;
    // Recorded under a fixed category, as DecideDialog picks none for a script error.
    RecordDialogSuppression(Handle(), band, kCategoryAutomatic, kDialogScriptError, request.Record().origin);
    ClearVisibleStyleOf(Handle());
    handled = true;
    CloseFrame();
    return 0;
}

// A frame being closed is never shown: its show comes through SetWindowPos even when the
// show message was taken.
LRESULT CAWHTMLDialogSubclass::OnPositionChanging(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    handled = false;
    if (m_bClosing && lParam)
        reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
    return 0;
}

void CAWHTMLDialogSubclass::CloseFrame()
{
    // Set before the hide, so position changes from here on already meet it. WM_CLOSE is posted,
    // which lets the calling handler return before the frame closes.
    m_bClosing = true;
    ::ShowWindow(Handle(), SW_HIDE);
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
}
