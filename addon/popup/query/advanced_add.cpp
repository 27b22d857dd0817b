/*
 * Fills the advanced pane from its owner and turns its buttons into calls on that owner. The pane
 * holds no list or category of its own: it asks the owner for them while initializing, and the
 * edited address lives in m_source. The owner must outlive the pane, which keeps only a reference
 * to it.
 */
#include "popup/query/advanced_add.h"

#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/query/add_panes.h"
#include "resources/resource.h"

CAdvancedAdd::CAdvancedAdd(AddPaneOwner& parent) : MessageMapped(IDD_ADVANCED_ADD), m_parent(parent) {}

const winlib::MessageTable<CAdvancedAdd>& CAdvancedAdd::MessageMap()
{
    static const winlib::MessageEntry<CAdvancedAdd> entries[] = {
        {WM_INITDIALOG, &CAdvancedAdd::OnInitDialog},
        {WM_COMMAND, &CAdvancedAdd::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CAdvancedAdd::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    const bool block = m_parent.BlockList();
    // Comes before the AddToolTip calls, which add to what it creates.
    CreateToolTips(true);
    AddToolTip(IDC_TYPE, m_parent.TypeTip());
    // The same button serves both lists despite its name; the tip here and the label below follow
    // the owner's choice.
    AddToolTip(IDC_ALLOW_SOURCE, block ? IDS_TIP_BLOCK_FROM_SOURCE : IDS_TIP_ALLOW_FROM_SOURCE);
    AddToolTip(IDC_SOURCE, IDS_TIP_ENTER_SOURCE);
    AddToolTip(IDC_MAKE_SERVER, IDS_TIP_MAKE_SERVER);
    AddToolTip(IDC_MAKE_DOMAIN, IDS_TIP_MAKE_DOMAIN);
    AddToolTip(IDC_RESTORE, IDS_TIP_RESTORE_SOURCE);
    AddToolTip(IDCANCEL, IDS_TIP_CLOSE_WINDOW);
    AddToolTip(IDC_SHOW_BASIC, IDS_TIP_VIEW_BASIC);

    ::SetDlgItemTextA(Handle(), IDC_TYPE, CategoryName(m_parent.Category()));
    const std::string label = LoadResourceString(block ? IDS_ADD_SOURCE_TO_BLOCK_LIST : IDS_ADD_SOURCE_TO_ALLOW_LIST);
    ::SetDlgItemTextA(Handle(), IDC_ALLOW_SOURCE, label.c_str());
    m_source.Init(Handle(), m_parent.Address());
    return FALSE;
}

LRESULT CAdvancedAdd::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    // The address field sees each command first and the switch gets only what it declines, so its
    // own controls need no case here.
    if (m_source.OnCommand(Handle(), id, HIWORD(wParam)))
        return 0;
    switch (id) {
    case IDC_ALLOW_SOURCE:
        // The text is read at the click, so it includes the user's edits. The result can be
        // ignored: on success the owner has ended the dialog, and on refusal the pane just stays
        // open.
        m_parent.Commit(Handle(), m_source.Text(Handle()));
        break;
    case IDC_SHOW_BASIC:
        m_parent.SwitchPane(false);
        break;
    case IDCANCEL:
        m_parent.Cancel();
        break;
    default:
        // Lets commands that neither the field nor the pane knows pass on to further handling.
        handled = false;
        break;
    }
    return 0;
}
