/*
 * Fills the pane with the popup's type, destination and editable source, and turns button clicks
 * into list entries, frame commands or an answer through QueryPaneOwner. OnInitDialog has to run
 * first, because it derives m_strTarget, which the two site buttons use later. The two source
 * buttons instead read the edit field at the moment of the click. Commands pass through m_source
 * first, then through the switch, and what neither knows is reported as unhandled.
 */
#include "popup/query/advanced_query.h"

#include "foundation/popup_state_codes.h"
#include "foundation/url_crack.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/query_panes.h"
#include "resources/resource.h"

namespace {

// The address in normalised form without decoding; the raw text when it cannot be
// normalised, so that the field never hides what the popup asked for.
std::string Shown(const std::string& address)
{
    const std::string normalized = NormalizeUrl(address, false);
    return normalized.empty() ? address : normalized;
}

} // namespace

CAdvancedQuery::CAdvancedQuery(QueryPaneOwner& parent) : MessageMapped(IDD_ADVANCED_QUERY), m_parent(parent) {}

const winlib::MessageTable<CAdvancedQuery>& CAdvancedQuery::MessageMap()
{
    static const winlib::MessageEntry<CAdvancedQuery> entries[] = {
        {WM_INITDIALOG, &CAdvancedQuery::OnInitDialog},
        {WM_COMMAND, &CAdvancedQuery::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CAdvancedQuery::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    CreateToolTips(true);
    AddToolTip(IDC_ALLOW_SITE, IDS_TIP_ALLOW_LISTED_SITE);
    AddToolTip(IDC_BLOCK_SITE, IDS_TIP_BLOCK_LISTED_SITE);
    AddToolTip(IDC_DESTINATION, IDS_TIP_BLOCK_DESTINATION);
    AddToolTip(IDC_SOURCE, IDS_TIP_ENTER_SOURCE);
    AddToolTip(IDC_MAKE_SERVER, IDS_TIP_MAKE_SERVER);
    AddToolTip(IDC_MAKE_DOMAIN, IDS_TIP_MAKE_DOMAIN);
    AddToolTip(IDC_RESTORE, IDS_TIP_RESTORE_SOURCE);
    AddToolTip(IDC_ALLOW_SOURCE, IDS_TIP_ALLOW_FROM_SOURCE);
    AddToolTip(IDC_BLOCK_SOURCE, IDS_TIP_BLOCK_FROM_SOURCE);
    AddToolTip(IDC_SHOW_BASIC, IDS_TIP_VIEW_BASIC);

    ::SetDlgItemTextA(Handle(), IDC_TYPE, CategoryName(m_parent.Category()));
    ::SetDlgItemTextA(Handle(), IDC_DESTINATION, Shown(m_parent.Destination()).c_str());
    m_source.Init(Handle(), m_parent.Origin());
    // With false, an address that parses but has no host gives no target either, so
    // LabelSiteButtons disables both site buttons.
    m_strTarget = ListTargetOf(m_parent.Origin(), false).value_or(std::string());
    LabelSiteButtons(Handle(), m_strTarget);
    // FALSE keeps the dialog manager from setting a focus of its own; CPanePair::Apply does that
    // when it shows the pane.
    return FALSE;
}

LRESULT CAdvancedQuery::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    // The source field claims its own four controls, including notifications of the edit field
    // that it does not act on, so those ids never reach the switch.
    if (m_source.OnCommand(Handle(), id, HIWORD(wParam)))
        return 0;
    switch (id) {
    case IDC_ALLOW_SITE:
        PutTargetOnList(m_parent, m_strTarget, true);
        break;
    case IDC_BLOCK_SITE:
        PutTargetOnList(m_parent, m_strTarget, false);
        break;
    case IDC_ALLOW_SOURCE:
    case IDC_BLOCK_SOURCE: {
        const bool allow = id == IDC_ALLOW_SOURCE;
        // AddUserEntry gets the chosen list and also the opposite one, so both must exist; if
        // either is null the click does nothing and the question stays open.
        CSiteList* const target = ProcessSiteList(allow ? SiteListKind::Allow : SiteListKind::Block);
        CSiteList* const other = ProcessSiteList(allow ? SiteListKind::Block : SiteListKind::Allow);
        const std::string text = m_source.Text(Handle());
        // A refused entry (already there, or the user cancelled) keeps the dialog open.
        if (target && other && !text.empty() && AddUserEntry(Handle(), *target, *other, text, m_parent.Category()))
            m_parent.Answer(allow ? IDYES : IDNO);
        break;
    }
    case IDC_MAKE_NORMAL_WINDOW:
        SendToPopupFrame(kSysCommandMakeNormalWindow);
        break;
    case IDC_FORCE_ONTO_SCREEN:
        SendToPopupFrame(kSysCommandForceOntoScreen);
        break;
    case IDC_SHOW_BASIC:
        m_parent.SwitchPane(false);
        break;
    case IDYES:
    case IDNO:
        m_parent.Answer(id);
        break;
    // Cancel becomes No here. Passing IDCANCEL on would end the query with 2, which lets the popup
    // stay.
    case IDCANCEL:
        m_parent.Answer(IDNO);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

void CAdvancedQuery::SendToPopupFrame(UINT command)
{
    // SendMessageA returns only when the frame has dealt with the command, so the query is brought
    // to the front after the popup has changed, not before.
    if (const HWND frame = m_parent.PopupFrame())
        ::SendMessageA(frame, WM_SYSCOMMAND, command, 0);
    ::SetForegroundWindow(m_parent.DialogWindow());
}
