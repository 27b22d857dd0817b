/*
 * Runs the add-site dialog as a frame around two panes, which reach it only through the
 * AddPaneOwner interface. The panes take the address, category and list choice from it, and hand
 * back the text to add, a cancel or a switch to the other form. Commit and Cancel end the dialog,
 * and the code they end it with tells the caller whether an entry was added.
 */
#include "popup/query/add_parent.h"

#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/addon_dialog_class.h"
#include "popup/query/advanced_add.h"
#include "popup/query/basic_add.h"
#include "resources/resource.h"

CAddParent::CAddParent(std::string address, bool showAdvanced, bool blockList)
    : MessageMapped(IDD_ADD_PARENT),
      m_strAddress(std::move(address)),
      m_bShowAdvanced(showAdvanced),
      m_bBlockList(blockList),
      m_basic(std::make_unique<CBasicAdd>(static_cast<AddPaneOwner&>(*this))),
      m_advanced(std::make_unique<CAdvancedAdd>(static_cast<AddPaneOwner&>(*this))),
      m_panes(*m_basic, *m_advanced)
{
    RegisterAddonDialogClass();
}

// Defined here, where both pane classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
CAddParent::~CAddParent() = default;

const winlib::MessageTable<CAddParent>& CAddParent::MessageMap()
{
    static const winlib::MessageEntry<CAddParent> entries[] = {
        {WM_INITDIALOG, &CAddParent::OnInitDialog},
        {WM_COMMAND, &CAddParent::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

DWORD CAddParent::Category() const noexcept
{
    // Sites are added for the popups that pages open by themselves.
    return kCategoryAutomatic;
}

UINT CAddParent::TypeTip() const noexcept
{
    return Category() == kCategoryExit ? IDS_TIP_EXIT_POPUPS : IDS_TIP_AUTOMATIC_POPUPS;
}

bool CAddParent::Commit(HWND pane, const std::string& text)
{
    CSiteList* const target = ProcessSiteList(m_bBlockList ? SiteListKind::Block : SiteListKind::Allow);
    CSiteList* const other = ProcessSiteList(m_bBlockList ? SiteListKind::Allow : SiteListKind::Block);
    // An empty text or a missing list stops the test before AddUserEntry is called.
    if (!target || !other || text.empty() || !AddUserEntry(pane, *target, *other, text, Category()))
        return false;
    // IDYES is the 6 the header promises; the cancel paths end with IDCANCEL, which is 2.
    EndDialog(IDYES);
    return true;
}

LRESULT CAddParent::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    const std::string title = LoadResourceString(m_bBlockList ? IDS_ADD_SITE_BLOCK_TITLE : IDS_ADD_SITE_ALLOW_TITLE);
    ::SetWindowTextA(Handle(), title.c_str());
    if (!m_panes.Create(Handle(), m_bShowAdvanced))
        EndDialog(IDCANCEL);
    // FALSE keeps the dialog manager from setting the default focus.
    return FALSE;
}

LRESULT CAddParent::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // Escape and the caption's close button.
    if (LOWORD(wParam) != IDCANCEL) {
        handled = false;
        return 0;
    }
    EndDialog(IDCANCEL);
    return 0;
}
