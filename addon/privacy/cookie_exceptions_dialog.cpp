#include "privacy/cookie_exceptions_dialog.h"

#include "foundation/browser_version.h"
#include "foundation/list_box_selection.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/new_site.h"
#include "privacy/cookie_exceptions.h"
#include "privacy/cookie_store.h"
#include "resources/resource.h"

#include <windowsx.h>

namespace {

constexpr DWORD kCategory = kCategoryCookieException;

} // namespace

CCookieExceptionsDialog::CCookieExceptionsDialog()
    : MessageMapped(IDD_COOKIE_EXCEPTIONS), m_copy(SiteListKind::Block, ListStorage::MemoryOnly)
{
}

const winlib::MessageTable<CCookieExceptionsDialog>& CCookieExceptionsDialog::MessageMap()
{
    static const winlib::MessageEntry<CCookieExceptionsDialog> entries[] = {
        {WM_INITDIALOG, &CCookieExceptionsDialog::OnInitDialog},
        {WM_COMMAND, &CCookieExceptionsDialog::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CCookieExceptionsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    if (CSiteList* list = ProcessSiteList(SiteListKind::Block))
        m_copy.CopyFrom(*list);
    FillExceptions();
    FillCurrentSites();
    const DWORD exceptions = ReadSetting(setting::CookieExceptions);
    ::CheckDlgButton(Handle(), IDC_EXCEPTION_KEEP_TRUSTED, (exceptions & kKeepTrustedSiteCookies) ? BST_CHECKED : BST_UNCHECKED);
    // Browsers before version 6 keep no per-site cookie decisions.
    const bool decisions = IsBrowser6OrLater();
    ::CheckDlgButton(Handle(), IDC_EXCEPTION_KEEP_ACCEPTED,
                     decisions && (exceptions & kKeepBrowserAcceptedCookies) ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(Item(IDC_EXCEPTION_KEEP_ACCEPTED), decisions);
    UpdateButtons();
    return TRUE;
}

void CCookieExceptionsDialog::FillExceptions()
{
    const HWND box = Item(IDC_EXCEPTION_LIST);
    ::SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    ListBox_ResetContent(box);
    for (const std::string& entry : m_copy.Entries(ListSection::Cookie))
        ListBox_AddString(box, entry.c_str());
    ::SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
}

void CCookieExceptionsDialog::FillCurrentSites()
{
    const HWND box = Item(IDC_EXCEPTION_SITES);
    ListBox_ResetContent(box);
    // One line per site, though a site may keep several files (one per path).
    for (const std::string& site : CurrentCookieSites())
        if (ListBox_FindStringExact(box, -1, site.c_str()) == LB_ERR)
            ListBox_AddString(box, site.c_str());
}

void CCookieExceptionsDialog::UpdateButtons()
{
    const int selected = ListBox_GetSelCount(Item(IDC_EXCEPTION_LIST));
    ::EnableWindow(Item(IDC_EXCEPTION_EDIT), selected == 1);
    ::EnableWindow(Item(IDC_EXCEPTION_DELETE), selected >= 1);
    ::EnableWindow(Item(IDC_EXCEPTION_ADD_SITES), ListBox_GetSelCount(Item(IDC_EXCEPTION_SITES)) > 0);
}

LRESULT CCookieExceptionsDialog::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_EXCEPTION_LIST:
    case IDC_EXCEPTION_SITES:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code == LBN_DBLCLK && id == IDC_EXCEPTION_LIST)
            EditEntry();
        break;
    case IDC_EXCEPTION_NEW:
        NewEntry();
        break;
    case IDC_EXCEPTION_EDIT:
        EditEntry();
        break;
    case IDC_EXCEPTION_DELETE:
        DeleteEntries();
        break;
    case IDC_EXCEPTION_ADD_SITES:
        AddCurrentSites();
        break;
    case IDOK:
        Commit();
        EndDialog(IDOK);
        break;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

std::optional<std::string> CCookieExceptionsDialog::AskEntry(const std::string& initial)
{
    const auto validate = [&](HWND owner, const std::string& text) {
        if (text.empty() || RefuseUnstorableEntry(owner, text))
            return false;
        if (!initial.empty() && text == initial)
            return true;
        if (m_copy.Match(text, kCategory, true) != 0) {
            ShowWarningBox(owner, LoadResourceString(IDS_LIST_ALREADY_ON_LIST).c_str());
            return false;
        }
        return true;
    };
    CNewSite entry(initial, std::string(), validate, IDD_COOKIE_EXCEPTION_ENTRY);
    if (entry.DoModal(Handle()) != IDOK)
        return std::nullopt;
    return entry.Text();
}

void CCookieExceptionsDialog::NewEntry()
{
    const std::optional<std::string> added = AskEntry(std::string());
    if (!added)
        return;
    int index = -1;
    m_copy.Add(*added, kCategory, index);
    m_bModified = true;
    FillExceptions();
    UpdateButtons();
}

void CCookieExceptionsDialog::EditEntry()
{
    // The box shows the section in its order, so a line's index is its entry's.
    const std::vector<int> selected = SelectedListBoxIndices(Item(IDC_EXCEPTION_LIST));
    const std::vector<std::string> texts = SelectedListBoxTexts(Item(IDC_EXCEPTION_LIST));
    if (selected.size() != 1 || texts.size() != 1)
        return;
    const std::optional<std::string> changed = AskEntry(texts.front());
    if (!changed || *changed == texts.front())
        return;
    m_copy.ReplaceAt(selected.front(), kCategory, *changed);
    m_bModified = true;
    FillExceptions();
    UpdateButtons();
}

void CCookieExceptionsDialog::DeleteEntries()
{
    const std::vector<std::string> selected = SelectedListBoxTexts(Item(IDC_EXCEPTION_LIST));
    if (selected.empty() || RefuseSiteListChange(Handle()) ||
        AskWithProductCaption(Handle(), IDS_DELETE_SELECTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (const std::string& entry : selected)
        m_copy.Remove(entry, kCategory);
    m_bModified = true;
    FillExceptions();
    UpdateButtons();
}

void CCookieExceptionsDialog::AddCurrentSites()
{
    const std::vector<std::string> sites = SelectedListBoxTexts(Item(IDC_EXCEPTION_SITES));
    if (sites.empty() || RefuseSiteListChange(Handle()))
        return;
    for (const std::string& site : sites) {
        int index = -1;
        if (m_copy.Match(site, kCategory) != 0) {
            ShowAlreadyInList(Handle(), site);
            continue;
        }
        if (m_copy.Add(site, kCategory, index) == 0 && index >= 0)
            m_bModified = true;
    }
    m_copy.SortEntries(kCategory);
    FillExceptions();
    UpdateButtons();
}

void CCookieExceptionsDialog::Commit()
{
    const DWORD exceptions =
        (::IsDlgButtonChecked(Handle(), IDC_EXCEPTION_KEEP_TRUSTED) == BST_CHECKED ? kKeepTrustedSiteCookies : 0) |
        (::IsDlgButtonChecked(Handle(), IDC_EXCEPTION_KEEP_ACCEPTED) == BST_CHECKED ? kKeepBrowserAcceptedCookies : 0);
    if (exceptions != ReadSetting(setting::CookieExceptions))
        WriteSetting(setting::CookieExceptions, exceptions);
    if (!m_bModified)
        return;
    CSiteList* list = ProcessSiteList(SiteListKind::Block);
    if (!list || !list->ReplaceEntries(kCategory, m_copy.Entries(ListSection::Cookie)))
        return;
    list->Save(false);
    NotifyInstances(kNotifyReloadBlockList);
}
