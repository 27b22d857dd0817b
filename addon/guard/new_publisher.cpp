/*
 * Asks for one publisher name and hands back only a name the validator has accepted. OnInitDialog
 * puts the initial name in the edit field, OnCommand passes the typed one to the validator on OK,
 * and Name stays empty if the dialog is cancelled.
 */
#include "guard/new_publisher.h"

#include "resources/resource.h"

CNewPublisher::CNewPublisher(std::string initialName, Validator validator)
    : MessageMapped(IDD_NEW_PUBLISHER), m_strInitialName(std::move(initialName)), m_validator(std::move(validator))
{
}

const winlib::MessageTable<CNewPublisher>& CNewPublisher::MessageMap()
{
    static const winlib::MessageEntry<CNewPublisher> entries[] = {
        {WM_INITDIALOG, &CNewPublisher::OnInitDialog},
        {WM_COMMAND, &CNewPublisher::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CNewPublisher::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CreateToolTips(false);
    AddToolTip(IDC_NEW_PUBLISHER_NAME, IDS_TIP_PUBLISHER_NAME);
    ::SetDlgItemTextA(Handle(), IDC_NEW_PUBLISHER_NAME, m_strInitialName.c_str());
    return TRUE;
}

LRESULT CNewPublisher::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDOK: {
        const std::string name = GetItemText(IDC_NEW_PUBLISHER_NAME, true);
        // A refused name leaves the dialog open for another try. With an empty validator OK does
        // nothing, as calling an empty std::function would throw.
        if (m_validator && m_validator(Handle(), name)) {
            m_strName = name;
            EndDialog(IDOK);
        }
        break;
    }
    case IDCANCEL:
        EndDialog(IDCANCEL);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}
