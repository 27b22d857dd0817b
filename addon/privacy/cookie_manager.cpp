#include "privacy/cookie_manager.h"

#include "foundation/names.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "privacy/cleanup_items.h"
#include "privacy/cookie_exceptions.h"
#include "privacy/cookie_exceptions_dialog.h"
#include "privacy/cookie_rows.h"
#include "privacy/cookie_store.h"
#include "resources/resource.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr UINT kColumnTitles[kCookieColumnCount] = {
    IDS_COOKIE_COLUMN_PATH,    IDS_COOKIE_COLUMN_NAME,    IDS_COOKIE_COLUMN_VALUE,
    IDS_COOKIE_COLUMN_CREATED, IDS_COOKIE_COLUMN_EXPIRES, IDS_COOKIE_COLUMN_STATUS,
};

void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

int StoredSort()
{
    return ValidCookieSort(static_cast<int>(ReadSetting(setting::CookieSort)));
}

} // namespace

CCookieManager::CCookieManager(IInternetSecurityManager* zones) : MessageMapped(IDD_COOKIE_MANAGER), m_zones(zones) {}

const winlib::MessageTable<CCookieManager>& CCookieManager::MessageMap()
{
    static const winlib::MessageEntry<CCookieManager> entries[] = {
        {WM_INITDIALOG, &CCookieManager::OnInitDialog}, {WM_COMMAND, &CCookieManager::OnCommand},
        {WM_NOTIFY, &CCookieManager::OnNotify},         {WM_SIZE, &CCookieManager::OnSize},
        {WM_SIZING, &CCookieManager::OnSizing},         {WM_DESTROY, &CCookieManager::OnDestroyManager},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

HWND CCookieManager::Open(IInternetSecurityManager* zones)
{
    // The setting may name a window that went and whose handle another program's window
    // took over since: only a window of the manager's own class is brought forward.
    if (const HWND open = ReadWindowSetting(setting::CookiesWindow); open && HasWindowClass(open, names::kCookieManagerClass)) {
        if (::IsIconic(open))
            ::ShowWindow(open, SW_RESTORE);
        ::SetForegroundWindow(open);
        return open;
    }
    auto manager = std::make_unique<CCookieManager>(zones);
    const HWND window = manager->Create(nullptr);
    if (!window)
        return nullptr;
    winlib::ReleaseToWindow(std::move(manager));
    WriteWindowSetting(setting::CookiesWindow, window);
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetForegroundWindow(window);
    return window;
}

HWND CCookieManager::List() const noexcept
{
    return ::GetDlgItem(Handle(), IDC_COOKIE_LIST);
}

LRESULT CCookieManager::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CenterOnWorkArea(Handle());
    InitResize(Handle());
    ::SendMessageA(List(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddColumns();
    Refill(0);
    ::SetFocus(List());
    return FALSE; // the focus is set
}

void CCookieManager::AddColumns()
{
    for (int index = 0; index < kCookieColumnCount; ++index) {
        const std::string title = LoadResourceString(kColumnTitles[index]);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(title.c_str());
        column.iSubItem = index;
        ::SendMessageA(List(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    }
    SizeColumns();
}

// "Delete?" an eighth of the width, path, name and the two times a fifth of the rest each,
// the value what remains.
void CCookieManager::SizeColumns()
{
    RECT client{};
    ::GetClientRect(List(), &client);
    const int width = client.right - client.left;
    const int status = width / 8;
    const int share = (width - status) / 5;
    const int value = std::max(0, width - status - 4 * share);
    const int widths[kCookieColumnCount] = {share, share, value, share, share, status};
    for (int index = 0; index < kCookieColumnCount; ++index)
        ::SendMessageA(List(), LVM_SETCOLUMNWIDTH, index, MAKELPARAM(widths[index], 0));
}

void CCookieManager::Refill(int select)
{
    std::vector<CookieRecord> records;
    EnumerateCookies(records);
    const DWORD exceptions = ReadSetting(setting::CookieExceptions);
    const bool deletedAtExit = (ReadSetting(setting::ExitCacheLogPrefs) & cleanup_bit::kCookies) != 0;
    // A site keeps many cookies; each is judged once.
    std::map<std::string, std::string> statusOfPath;
    for (CookieRecord& record : records) {
        auto known = statusOfPath.find(record.path);
        if (known == statusOfPath.end()) {
            const CookieException exception = TestCookieException(record.path, exceptions, m_zones.get());
            known = statusOfPath.emplace(record.path, LoadResourceString(CookieStatusString(exception, deletedAtExit))).first;
        }
        record.status = known->second;
    }
    m_records = std::move(records);
    ShowRows(select);
}

void CCookieManager::ShowRows(int select)
{
    SortCookies(m_records, StoredSort());
    const HWND list = List();
    m_bFilling = true;
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (int index = 0; index < static_cast<int>(m_records.size()); ++index) {
        const std::string path = CookieCell(m_records[index], kCookieColumnPath);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<char*>(path.c_str());
        const int row = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (int column = kCookieColumnName; column < kCookieColumnCount; ++column)
            SetCell(list, row, column, CookieCell(m_records[index], column));
    }
    const int last = static_cast<int>(m_records.size()) - 1;
    const int row = std::min(select, last);
    if (row >= 0) {
        LVITEMA item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        ::SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    m_bFilling = false;
    ShowSortMarker();
    UpdateButtons();
}

void CCookieManager::ShowSortMarker()
{
    const HWND header = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
    const int key = StoredSort();
    for (int index = 0; index < kCookieColumnCount; ++index) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        if (!::SendMessageA(header, HDM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)))
            continue;
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (index == CookieSortColumn(key))
            item.fmt |= CookieSortDescending(key) ? HDF_SORTDOWN : HDF_SORTUP;
        ::SendMessageA(header, HDM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    }
}

void CCookieManager::SortBy(int column)
{
    WriteSetting(setting::CookieSort, static_cast<DWORD>(CookieSortAfterClick(StoredSort(), column)));
    const std::vector<int> selected = SelectedRows();
    ShowRows(selected.empty() ? 0 : selected.front());
}

std::vector<int> CCookieManager::SelectedRows() const
{
    std::vector<int> rows;
    int row = -1;
    while ((row = static_cast<int>(::SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0 &&
           row < static_cast<int>(m_records.size()))
        rows.push_back(row);
    return rows;
}

void CCookieManager::SelectAll()
{
    LVITEMA item{};
    item.stateMask = item.state = LVIS_SELECTED;
    ::SendMessageA(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void CCookieManager::UpdateButtons()
{
    const std::vector<int> rows = SelectedRows();
    const std::string exempt = LoadResourceString(IDS_COOKIE_EXEMPT);
    const bool addable =
        std::any_of(rows.begin(), rows.end(), [&](int row) { return m_records[row].status != exempt; });
    ::EnableWindow(::GetDlgItem(Handle(), IDC_COOKIE_DELETE), !rows.empty());
    ::EnableWindow(::GetDlgItem(Handle(), IDC_COOKIE_ADD_EXCEPTION), addable);
}

LRESULT CCookieManager::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    // The list tells its own thread directly; a notice sent from elsewhere names memory we
    // never handed out.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (::InSendMessageEx(nullptr) != ISMEX_NOSEND || !header || header->hwndFrom != List()) {
        handled = false;
        return 0;
    }
    switch (header->code) {
    case LVN_ITEMCHANGED:
        if (!m_bFilling)
            UpdateButtons();
        break;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        if (column >= 0 && column < kCookieColumnCount)
            SortBy(column);
        break;
    }
    case LVN_KEYDOWN: {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        if (key == VK_DELETE)
            DeleteSelected();
        else if (key == 'A' && ::GetKeyState(VK_CONTROL) < 0)
            SelectAll();
        break;
    }
    default:
        handled = false;
        break;
    }
    return 0;
}

LRESULT CCookieManager::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_COOKIE_DELETE:
        DeleteSelected();
        break;
    case IDC_COOKIE_ADD_EXCEPTION:
        AddSelectedToExceptions();
        break;
    case IDC_COOKIE_EDIT_EXCEPTIONS:
        EditExceptions();
        break;
    case IDC_COOKIE_REFRESH: {
        const std::vector<int> selected = SelectedRows();
        Refill(selected.empty() ? 0 : selected.front());
        break;
    }
    case IDC_COOKIE_CLOSE:
    case IDOK:
    case IDCANCEL:
        DestroyWindow();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

void CCookieManager::DeleteSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || AskWithProductCaption(Handle(), IDS_DELETE_SELECTED, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<CookieRecord> doomed;
    for (int row : rows)
        doomed.push_back(m_records[row]);
    DeleteCookies(doomed);
    Refill(rows.front());
}

void CCookieManager::AddSelectedToExceptions()
{
    const std::vector<int> rows = SelectedRows();
    CSiteList* list = ProcessSiteList(SiteListKind::Block);
    if (rows.empty() || !list || RefuseSiteListChange(Handle()))
        return;
    // Each site once, though it may have many cookies among the selected.
    std::set<std::string> paths;
    for (int row : rows)
        paths.insert(m_records[row].path);
    bool added = false;
    for (const std::string& path : paths) {
        const std::string entry = "*." + path;
        if (list->Match(path, kCategoryCookieException) != 0) {
            ShowAlreadyInList(Handle(), entry);
            continue;
        }
        if (RefuseUnstorableEntry(Handle(), entry))
            continue;
        int index = -1;
        list->Add(entry, kCategoryCookieException, index);
        added = added || index >= 0;
    }
    if (!added)
        return;
    list->SortEntries(kCategoryCookieException);
    list->Save(false);
    NotifyInstances(kNotifyReloadBlockList);
    Refill(rows.front());
}

void CCookieManager::EditExceptions()
{
    CCookieExceptionsDialog exceptions;
    if (exceptions.DoModal(Handle()) != IDOK)
        return;
    const std::vector<int> selected = SelectedRows();
    Refill(selected.empty() ? 0 : selected.front());
}

LRESULT CCookieManager::OnSize(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    if (wParam != SIZE_MINIMIZED) {
        ResizeControls(LOWORD(lParam), HIWORD(lParam));
        SizeColumns();
    }
    return 0;
}

LRESULT CCookieManager::OnSizing(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    LimitSizing(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    return TRUE;
}

LRESULT CCookieManager::OnDestroyManager(UINT, WPARAM, LPARAM, bool& handled)
{
    if (ReadWindowSetting(setting::CookiesWindow) == Handle())
        DeleteSetting(setting::CookiesWindow);
    handled = false; // the base's own clean-up
    return 0;
}
