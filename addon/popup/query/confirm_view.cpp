/*
 * Shows the source, destination and type of a suppressed popup and ends with IDYES or IDNO. A
 * caller that wants a certain position calls PlaceAt before the dialog runs, since the point is
 * read only in OnInitDialog. Width, height and destination kind are merely carried for the caller
 * and do not affect the dialog.
 */
#include "popup/query/confirm_view.h"

#include "foundation/dialog_url.h"
#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/query/add_parent.h"
#include "resources/resource.h"

#include <algorithm>

// Members are initialised in the order the class declares them, so m_strDestination is already
// filled when DialogUrlInfo receives it. Moving m_nDestinationKind above it in the class would
// hand over a string not yet constructed.
CConfirmView::CConfirmView(std::string origin, std::string destination, DWORD category, DWORD width, DWORD height)
    : MessageMapped(IDD_CONFIRM_VIEW),
      m_strOrigin(std::move(origin)),
      m_strDestination(std::move(destination)),
      m_nCategory(category),
      m_nWidth(width),
      m_nHeight(height),
      m_nDestinationKind(DialogUrlInfo(m_strDestination))
{
}

const winlib::MessageTable<CConfirmView>& CConfirmView::MessageMap()
{
    static const winlib::MessageEntry<CConfirmView> entries[] = {
        {WM_INITDIALOG, &CConfirmView::OnInitDialog},
        {WM_COMMAND, &CConfirmView::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CConfirmView::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CreateToolTips(false);
    AddToolTip(IDC_DESTINATION, IDS_TIP_POPUP_DESTINATION);
    AddToolTip(IDC_SOURCE, IDS_TIP_POPUP_SOURCE);
    AddToolTip(IDC_ALLOW_POPUPS, IDS_TIP_ADD_SOURCE_SITE);

    ::SetDlgItemTextA(Handle(), IDC_SOURCE, m_strOrigin.c_str());
    ::SetDlgItemTextA(Handle(), IDC_DESTINATION, m_strDestination.c_str());
    ::SetDlgItemTextA(Handle(), IDC_TYPE, CategoryName(m_nCategory));
    // The restriction takes away only the way to the list; Yes and No still work.
    if (ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists)
        ::EnableWindow(::GetDlgItem(Handle(), IDC_ALLOW_POPUPS), FALSE);
    if (m_place)
        MoveOntoWorkArea(*m_place);
    ::SetFocus(::GetDlgItem(Handle(), IDYES));
    return FALSE; // the focus is set
}

void CConfirmView::MoveOntoWorkArea(POINT topLeft) noexcept
{
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    // The upper limit is applied first and the lower one last. With a work area from 0 to 1920 and
    // a dialog 400 wide, x = 1700 becomes 1520. A dialog 2000 wide would get -80, which the outer
    // max raises to 0, so its left edge stays visible.
    const LONG x = std::max(work.left, std::min(topLeft.x, work.right - width));
    const LONG y = std::max(work.top, std::min(topLeft.y, work.bottom - height));
    ::SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CConfirmView::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDYES:
        EndDialog(IDYES);
        break;
    case IDNO:
    case IDCANCEL:
        EndDialog(IDNO);
        break;
    case IDC_ALLOW_POPUPS: {
        // The setting is read at the click, so a form chosen earlier in another dialog is
        // respected. The result of DoModal is not used.
        CAddParent add(m_strOrigin, ReadSetting(setting::ShowAdvanced), false);
        add.DoModal(::GetActiveWindow());
        break;
    }
    default:
        handled = false;
        break;
    }
    return 0;
}
