/*
 * Offers the short form of the question and passes each choice to the QueryPaneOwner. OnInitDialog
 * works out m_strTarget from the origin once, and both site buttons later put exactly that string
 * on a list, so label and entry agree. The pane does not end the dialog itself: Answer,
 * PutTargetOnList and SwitchPane all act through the owner.
 */
#include "popup/query/basic_query.h"

#include "popup/decision/popup_category.h"
#include "popup/query/query_panes.h"
#include "popup/query/source_field.h"
#include "resources/resource.h"

CBasicQuery::CBasicQuery(QueryPaneOwner& parent) : MessageMapped(IDD_BASIC_QUERY), m_parent(parent) {}

const winlib::MessageTable<CBasicQuery>& CBasicQuery::MessageMap()
{
    static const winlib::MessageEntry<CBasicQuery> entries[] = {
        {WM_INITDIALOG, &CBasicQuery::OnInitDialog},
        {WM_COMMAND, &CBasicQuery::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CBasicQuery::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    CreateToolTips(true);
    AddToolTip(IDYES, IDS_TIP_CONTINUE_POPUP);
    AddToolTip(IDNO, IDS_TIP_CLOSE_POPUP);
    AddToolTip(IDC_ALLOW_SITE, IDS_TIP_ALLOW_LISTED_SITE);
    AddToolTip(IDC_BLOCK_SITE, IDS_TIP_BLOCK_LISTED_SITE);
    AddToolTip(IDC_SHOW_ADVANCED, IDS_TIP_VIEW_ADVANCED);

    ::SetDlgItemTextA(Handle(), IDC_TYPE, CategoryName(m_parent.Category()));
    m_strTarget = ListTargetOf(m_parent.Origin(), false).value_or(std::string());
    LabelSiteButtons(Handle(), m_strTarget);
    return FALSE;
}

LRESULT CBasicQuery::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_ALLOW_SITE:
        PutTargetOnList(m_parent, m_strTarget, true);
        break;
    case IDC_BLOCK_SITE:
        PutTargetOnList(m_parent, m_strTarget, false);
        break;
    case IDYES:
    case IDNO:
        m_parent.Answer(LOWORD(wParam));
        break;
    // Cancel counts as No, so leaving the pane this way closes the popup; the owner's own code 2
    // would let it stay.
    case IDCANCEL:
        m_parent.Answer(IDNO);
        break;
    case IDC_SHOW_ADVANCED:
        // Both panes exist as long as the dialog does, so switching only hides this one and its
        // target is kept.
        m_parent.SwitchPane(true);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}
