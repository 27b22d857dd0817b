// The confirmation before a suppressed popup is shown again (dialog 227): what it wanted
// to show, where it came from and why it was suppressed. The answer is 6 (show it) or 7;
// "&Allow popups..." puts the source site on the allow list and leaves the question open.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <optional>
#include <string>

class CConfirmView : public winlib::MessageMapped<CConfirmView, CSPDialogBase> {
public:
    CConfirmView(std::string origin, std::string destination, DWORD category, DWORD width, DWORD height);

    static const winlib::MessageTable<CConfirmView>& MessageMap();

    // The dialog opens with its top left corner here (kept on the work area).
    void PlaceAt(POINT screenPoint) noexcept { m_place = screenPoint; }

    DWORD Width() const noexcept { return m_nWidth; }
    DWORD Height() const noexcept { return m_nHeight; }
    // The kind of dialog the destination names (0 for an ordinary address).
    int DestinationKind() const noexcept { return m_nDestinationKind; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void MoveOntoWorkArea(POINT topLeft) noexcept;

    std::string m_strOrigin;
    std::string m_strDestination; // a dialog pseudo-address is replaced by its display text
    DWORD m_nCategory;
    DWORD m_nWidth;
    DWORD m_nHeight;
    int m_nDestinationKind;
    std::optional<POINT> m_place;
};
