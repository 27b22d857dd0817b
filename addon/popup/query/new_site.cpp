#include "popup/query/new_site.h"

#include "foundation/utilities.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/source_field.h"
#include "resources/resource.h"

CNewSite::CNewSite(std::string initialText, std::string title, Validator validator, UINT dialogId)
    : MessageMapped(dialogId),
      m_strInitialText(std::move(initialText)),
      m_strTitle(std::move(title)),
      m_validator(std::move(validator))
{
}

const winlib::MessageTable<CNewSite>& CNewSite::MessageMap()
{
    static const winlib::MessageEntry<CNewSite> entries[] = {
        {WM_INITDIALOG, &CNewSite::OnInitDialog},
        {WM_COMMAND, &CNewSite::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CNewSite::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CreateToolTips(false);
    AddToolTip(IDC_NEW_SITE_URL, IDS_TIP_NEW_SITE_URL);
    AddToolTip(IDC_NEW_SITE_MAKE_SERVER, IDS_TIP_MAKE_SERVER);
    AddToolTip(IDC_NEW_SITE_MAKE_DOMAIN, IDS_TIP_MAKE_DOMAIN);
    AddToolTip(IDC_NEW_SITE_RESTORE, IDS_TIP_RESTORE_SOURCE);

    if (!m_strInitialText.empty()) {
        ::SetDlgItemTextA(Handle(), IDC_NEW_SITE_URL, m_strInitialText.c_str());
        // The standard edit title applies only without a title from the caller; for a new entry
        // with no title the template's caption remains.
        if (m_strTitle.empty())
            ::SetWindowTextA(Handle(), LoadResourceString(IDS_EDIT_SITE_TITLE).c_str());
    }
    if (!m_strTitle.empty())
        ::SetWindowTextA(Handle(), m_strTitle.c_str());
    UpdateButtons();
    // TRUE lets the dialog manager put the focus on its default control.
    return TRUE;
}

LRESULT CNewSite::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_NEW_SITE_URL:
        if (HIWORD(wParam) == EN_CHANGE)
            UpdateButtons();
        break;
    case IDC_NEW_SITE_MAKE_SERVER:
        Rewrite(false);
        break;
    case IDC_NEW_SITE_MAKE_DOMAIN:
        Rewrite(true);
        break;
    case IDC_NEW_SITE_RESTORE:
        if (m_bSaved) {
            ::SetDlgItemTextA(Handle(), IDC_NEW_SITE_URL, m_strSaved.c_str());
            m_strSaved.clear();
            // With the flag cleared, the next rewrite saves a fresh text to go back to.
            m_bSaved = false;
        }
        ::EnableWindow(::GetDlgItem(Handle(), IDC_NEW_SITE_RESTORE), FALSE);
        break;
    case IDOK: {
        if (RefuseSiteListChange(Handle())) {
            EndDialog(IDCANCEL);
            break;
        }
        const std::string text = GetItemText(IDC_NEW_SITE_URL, true);
        // Without a validator no text is accepted, and the dialog stays open until it is
        // cancelled.
        if (m_validator && m_validator(Handle(), text)) {
            m_strText = text;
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

void CNewSite::Rewrite(bool domain)
{
    const std::string text = GetItemText(IDC_NEW_SITE_URL, false);
    if (!m_bSaved) {
        m_strSaved = text;
        m_bSaved = true;
        ::EnableWindow(::GetDlgItem(Handle(), IDC_NEW_SITE_RESTORE), TRUE);
    }
    // Blanks are trimmed only for the conversion; the saved text keeps them, so Restore is exact.
    const auto form = domain ? DomainFormOf(TrimBlanks(text)) : ServerFormOf(TrimBlanks(text));
    if (form)
        ::SetDlgItemTextA(Handle(), IDC_NEW_SITE_URL, form->c_str());
}

void CNewSite::UpdateButtons()
{
    const std::string text = GetItemText(IDC_NEW_SITE_URL, true);
    ::EnableWindow(::GetDlgItem(Handle(), IDC_NEW_SITE_MAKE_SERVER), ServerFormOf(text).has_value());
    ::EnableWindow(::GetDlgItem(Handle(), IDC_NEW_SITE_MAKE_DOMAIN), DomainFormOf(text).has_value());
}
