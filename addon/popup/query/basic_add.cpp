#include "popup/query/basic_add.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/query/add_panes.h"
#include "popup/query/source_field.h"
#include "resources/resource.h"

CBasicAdd::CBasicAdd(AddPaneOwner& parent) : MessageMapped(IDD_BASIC_ADD), m_parent(parent) {}

const winlib::MessageTable<CBasicAdd>& CBasicAdd::MessageMap()
{
    static const winlib::MessageEntry<CBasicAdd> entries[] = {
        {WM_INITDIALOG, &CBasicAdd::OnInitDialog},
        {WM_COMMAND, &CBasicAdd::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CBasicAdd::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    const bool block = m_parent.BlockList();
    CreateToolTips(true);
    AddToolTip(IDC_TYPE, m_parent.TypeTip());
    AddToolTip(IDC_ALLOW_SITE, block ? IDS_TIP_BLOCK_LISTED_SITE : IDS_TIP_ALLOW_LISTED_SITE);
    AddToolTip(IDC_SHOW_ADVANCED, IDS_TIP_VIEW_ADVANCED);
    AddToolTip(IDCANCEL, IDS_TIP_CLOSE_WINDOW);

    ::SetDlgItemTextA(Handle(), IDC_TYPE, CategoryName(m_parent.Category()));
    m_strTarget = ListTargetOf(m_parent.Address(), true).value_or(std::string());
    if (m_strTarget.empty()) {
        ::EnableWindow(::GetDlgItem(Handle(), IDC_ALLOW_SITE), FALSE); // stays "Cannot parse URL"
    } else {
        const std::string format = LoadResourceString(block ? IDS_ADD_TARGET_TO_BLOCK_LIST : IDS_ADD_TARGET_TO_ALLOW_LIST);
        ::SetDlgItemTextA(Handle(), IDC_ALLOW_SITE, FillPlaceholders(format, {m_strTarget}).c_str());
    }
    return FALSE;
}

LRESULT CBasicAdd::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_ALLOW_SITE:
        m_parent.Commit(Handle(), m_strTarget);
        break;
    case IDC_SHOW_ADVANCED:
        m_parent.SwitchPane(true);
        break;
    case IDCANCEL:
        m_parent.Cancel();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}
