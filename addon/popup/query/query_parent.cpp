/*
 * Holds the popup question open until a pane, a site list or the disabled setting settles it. The
 * panes call back through QueryPaneOwner, while answers found by the dialog itself are posted as
 * commands and end it in OnCommand. The lists are asked once at the start and again after each
 * reload notice.
 */
#include "popup/query/query_parent.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "popup/lists/site_lists.h"
#include "popup/query/addon_dialog_class.h"
#include "popup/query/advanced_query.h"
#include "popup/query/basic_query.h"
#include "resources/resource.h"

// The panes keep a reference to this object while it is still being built, so their constructors
// must not call it. The casts are written here because QueryPaneOwner is a private base, which
// make_unique could not convert to.
CQueryParent::CQueryParent(std::string destination, std::string origin, DWORD category, bool showAdvanced)
    : MessageMapped(IDD_QUERY_PARENT),
      m_strDestination(std::move(destination)),
      m_strOrigin(std::move(origin)),
      m_nCategory(category),
      m_bShowAdvanced(showAdvanced),
      m_basic(std::make_unique<CBasicQuery>(static_cast<QueryPaneOwner&>(*this))),
      m_advanced(std::make_unique<CAdvancedQuery>(static_cast<QueryPaneOwner&>(*this))),
      m_panes(*m_basic, *m_advanced)
{
    RegisterAddonDialogClass();
}

// Defined here, where both pane classes are complete, as unique_ptr needs to delete them; the
// header only declares them.
CQueryParent::~CQueryParent() = default;

const winlib::MessageTable<CQueryParent>& CQueryParent::MessageMap()
{
    // NotifyMsg() is evaluated once, when the table is first built.
    static const winlib::MessageEntry<CQueryParent> entries[] = {
        {WM_INITDIALOG, &CQueryParent::OnInitDialog},
        {WM_COMMAND, &CQueryParent::OnCommand},
        {NotifyMsg(), &CQueryParent::OnNotify},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

HWND CQueryParent::PopupFrame() const noexcept
{
    const HWND owner = ::GetWindow(Handle(), GW_OWNER);
    return owner ? owner : ::GetParent(Handle());
}

LRESULT CQueryParent::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    if (!m_panes.Create(Handle(), m_bShowAdvanced)) {
        // Without its panes the dialog cannot ask, so it ends with the code that lets the popup
        // stay.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    AnswerFromLists();
    return FALSE; // the shown pane has the focus
}

LRESULT CQueryParent::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    // Unlike in the panes, IDCANCEL is not turned into No here: OnNotify posts it when the add-on
    // is disabled, and it must come out as 2.
    if (id != IDYES && id != IDNO && id != IDCANCEL) {
        handled = false;
        return 0;
    }
    EndDialog(id);
    return 0;
}

LRESULT CQueryParent::OnNotify(UINT, WPARAM, LPARAM lParam, bool&)
{
    switch (lParam) {
    case kNotifyReloadBlockList:
    case kNotifyReloadAllowList:
        // Another copy of the add-on changed a list: read it again before asking it.
        ReloadSiteListFor(static_cast<NotifyCode>(lParam));
        AnswerFromLists();
        break;
    case kNotifyRefreshEnabled:
        if (ReadSetting(setting::Disabled))
            ::PostMessageA(Handle(), WM_COMMAND, IDCANCEL, 0);
        break;
    default:
        break;
    }
    return 0;
}

void CQueryParent::AnswerFromLists()
{
    // The allow list is asked first, so an origin on both lists gets Yes. When neither matches,
    // nothing is posted and the question stays open.
    if (IsOnSiteList(SiteListKind::Allow, m_strOrigin, m_nCategory))
        ::PostMessageA(Handle(), WM_COMMAND, IDYES, 0);
    else if (IsOnSiteList(SiteListKind::Block, m_strOrigin, m_nCategory))
        ::PostMessageA(Handle(), WM_COMMAND, IDNO, 0);
}
