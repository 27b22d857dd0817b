// The guard's own warning before the browser's dialog about signed software (dialog 257):
// it names the publisher, the program, the requesting page and the download address,
// offers the help page about the publisher and lets the user put the publisher on either
// list. It ends with IDYES (install), IDNO (refuse) or IDCANCEL (the browser's dialog is
// left to the user).
#pragma once

#include "foundation/banner_look.h"
#include "foundation/sp_dialog_base.h"
#include "guard/publisher_help_address.h"
#include "winlib/handles.h"

#include <windows.h>

class CPublisherWarning : public winlib::MessageMapped<CPublisherWarning, CSPDialogBase> {
public:
    // facts: what the warning shows (scriptingOff is read when the help page is asked
    // for); band: the band window that opens the help page.
    CPublisherWarning(PublisherHelpFacts facts, HWND band);

    static const winlib::MessageTable<CPublisherWarning>& MessageMap();

    // After the dialog ended: the never-trust question was asked (or answered by the box)
    // here, and the user chose not to be asked about the publisher again.
    bool NeverTrustHandled() const noexcept { return m_bNeverTrustHandled; }
    bool DontAskChosen() const noexcept { return m_bDontAskChosen; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDrawItem(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void DrawHelpLink(const DRAWITEMSTRUCT& item) const;
    // One box clicked: the other takes the opposite state, and Yes and No follow both.
    void BoxClicked(int clicked, int other);
    void Install();
    void Refuse();
    bool IsChecked(int id) const;

    PublisherHelpFacts m_facts;
    HWND m_hWndBand;
    CBannerLook m_look;
    winlib::OwnedFont m_linkFont;
    bool m_bNeverTrustHandled = false;
    bool m_bDontAskChosen = false;
};
