/*
 * Fills a list view with the log's records and runs the buttons that act on the selected row.
 * FillList reads the records, replaces the list's items and m_rows together, restores the
 * selection and updates the buttons; it runs when the dialog starts, after clearing and when a log
 * change is announced. List row n must stay the record at m_rows[n], because the button handlers
 * look the selected index up there. Opening addresses and mailing go to the host, and closing is
 * first asked of the toolbar by a posted message.
 */
#include "options/log_viewer.h"

#include "foundation/format_text.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/log_viewer_host.h"
#include "popup/decision/log_file.h"
#include "popup/query/add_parent.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <memory>

namespace {

constexpr int kCloseButton = 8;

// Administrator restrictions the window honours.
constexpr DWORD kRestrictClearLog = 0x10;
constexpr DWORD kRestrictMailLog = 0x400;

// The values serve as subitem numbers in the list and match the positions in kColumns, so a new
// column has to go into both at the same place.
enum Column : int {
    kColumnDestination = 0,
    kColumnOrigin,
    kColumnType,
    kColumnTime,
    kColumnWidth,
    kColumnHeight,
    kColumnDialogKind,
};

struct ColumnInfo {
    UINT title; // 0: a hidden column
    int percent; // of the list's client width; -1 for the rest
};

// The column marked -1 has to follow those with a percentage, since SizeColumns gives it what the
// columns before it left over.
constexpr ColumnInfo kColumns[] = {
    {IDS_LOG_COLUMN_DESTINATION, 35}, {IDS_LOG_COLUMN_ORIGIN, 30}, {IDS_LOG_COLUMN_TYPE, 15},
    {IDS_LOG_COLUMN_TIME, -1},        {0, 0},                      {0, 0},
    {0, 0},
};

bool Restricted(DWORD bit)
{
    return (ReadRestrictionMask(setting::Restrictions) & bit) != 0;
}

// The list view copies the text it is given and does not write to it, so the const_cast and a
// temporary string from the caller are both fine.
void SetCell(HWND list, int row, int column, const std::string& text)
{
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

} // namespace

CLogViewer::CLogViewer(LogViewerHost& host) : MessageMapped(IDD_LOG_VIEWER), m_host(host) {}

const winlib::MessageTable<CLogViewer>& CLogViewer::MessageMap()
{
    static const winlib::MessageEntry<CLogViewer> entries[] = {
        {WM_INITDIALOG, &CLogViewer::OnInitDialog}, {WM_COMMAND, &CLogViewer::OnCommand},
        {WM_NOTIFY, &CLogViewer::OnNotify},         {WM_SIZE, &CLogViewer::OnSize},
        {WM_SIZING, &CLogViewer::OnSizing},         {WM_DESTROY, &CLogViewer::OnDestroyViewer},
        {NotifyMsg(), &CLogViewer::OnNotifyMsg},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

// The viewer is owned here until its window exists, so a failed Create frees it on return. After
// ReleaseToWindow the object lives as long as the window, and the caller gets just the handle.
HWND CLogViewer::Open(LogViewerHost& host, HWND owner)
{
    auto viewer = std::make_unique<CLogViewer>(host);
    const HWND window = viewer->Create(owner);
    if (!window)
        return nullptr;
    winlib::ReleaseToWindow(std::move(viewer));
    ::ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

HWND CLogViewer::List() const noexcept
{
    return ::GetDlgItem(Handle(), IDC_LOG_LIST);
}

// Searching from -1 starts before the first row; the result is -1 when nothing is selected, which
// callers must check before they index m_rows.
int CLogViewer::Selection() const
{
    return static_cast<int>(::SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The columns have to be there before FillList, which writes into their subitems. FillList also
// sets the buttons' first enabled state.
LRESULT CLogViewer::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    ::SendMessageA(List(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddColumns();
    FillList();
    CreateToolTips(false);
    AddToolTip(IDC_LOG_LIST, IDS_TIP_LOG_LIST);
    AddToolTip(IDC_GO_TO_DESTINATION, IDS_TIP_GO_TO_DESTINATION);
    AddToolTip(IDC_GO_TO_SOURCE, IDS_TIP_GO_TO_SOURCE);
    AddToolTip(IDC_EMAIL_LOG, IDS_TIP_EMAIL_LOG);
    AddToolTip(IDC_CLEAR_LOG, IDS_TIP_CLEAR_LOG);
    AddToolTip(kCloseButton, IDS_TIP_CLOSE_WINDOW);
    AddToolTip(IDC_ALLOW_POPUPS, IDS_TIP_ALLOW_FROM_LOG);
    CenterOnWorkArea(Handle());
    InitResize(Handle());
    return TRUE;
}

// Hidden columns are inserted with an empty title, so that subitem numbers stay equal to column
// indexes. Widths start at 0 and get their real values from SizeColumns.
void CLogViewer::AddColumns()
{
    const HWND list = List();
    for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index) {
        const std::string title = kColumns[index].title ? LoadResourceString(kColumns[index].title) : std::string();
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(title.c_str());
        column.iSubItem = index;
        ::SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    }
    SizeColumns();
}

// The visible columns share the list's width; the rest column ends a pixel short of the
// edge, so that no horizontal scroll bar appears.
void CLogViewer::SizeColumns()
{
    const HWND list = List();
    RECT client{};
    ::GetClientRect(list, &client);
    const int width = client.right - client.left;
    int used = 0;
    for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index) {
        int columnWidth = 0;
        if (kColumns[index].percent > 0)
            columnWidth = width * kColumns[index].percent / 100;
        else if (kColumns[index].percent < 0)
            columnWidth = width - used - 1;
        // A client width of 400 gives 140, 120 and 60, so the time column gets 400 - 320 - 1 = 79;
        // hidden columns get 0. In a very narrow list the rest can turn negative, which is sent as
        // 0.
        used += columnWidth;
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, index, MAKELPARAM(columnWidth > 0 ? columnWidth : 0, 0));
    }
}

void CLogViewer::FillList()
{
    const HWND list = List();
    const std::string total =
        FillPlaceholders(LoadResourceString(IDS_BLOCKED_TOTAL), {std::to_string(ReadSetting(setting::BlockedCount))});
    ::SetDlgItemTextA(Handle(), IDC_LOG_STATUS, total.c_str());

    std::vector<CLogFileRecord> records;
    // Without a log file the records stay empty, and the list is simply emptied below.
    if (CLogFile* log = ProcessLogFile())
        log->ReadEntries(ReadSetting(setting::LogFileCount), records);
    std::vector<LogViewerRow> rows = LogViewerRows(records);
    // This has to come before the items are deleted and m_rows is replaced: the control's
    // selection and the old rows still describe the same list here.
    const int selection = SelectionAfterRefill(m_rows, Selection(), rows);

    // Deleting, inserting and selecting make the list send change notices while it and m_rows may
    // disagree. They are ignored until the end, where UpdateButtons does the work once.
    m_bFilling = true;
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const LogViewerRow& row = rows[index];
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<char*>(row.destination.c_str());
        // The control returns the index it gave the new row, and the remaining cells are written
        // to that one.
        const int at = static_cast<int>(::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        SetCell(list, at, kColumnOrigin, row.origin);
        SetCell(list, at, kColumnType, row.type);
        SetCell(list, at, kColumnTime, row.time);
        SetCell(list, at, kColumnWidth, row.width);
        SetCell(list, at, kColumnHeight, row.height);
        SetCell(list, at, kColumnDialogKind, std::to_string(row.dialogKind));
    }
    m_rows = std::move(rows);
    Select(selection);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    m_bFilling = false;
    UpdateButtons();
}

// A negative row clears the selection: index -1 addresses all items at once, and the empty state
// removes both the selected and the focused mark.
void CLogViewer::Select(int row)
{
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = row >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    ::SendMessageA(List(), LVM_SETITEMSTATE, row >= 0 ? row : static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row >= 0)
        ::SendMessageA(List(), LVM_ENSUREVISIBLE, row, FALSE);
}

// Covers the buttons that depend on the whole log or on restrictions, then those that depend on
// the selected row. Call it after a change of m_rows or of the add-on's enabled state.
void CLogViewer::UpdateButtons()
{
    const HWND dialog = Handle();
    ::EnableWindow(::GetDlgItem(dialog, IDC_CLEAR_LOG), !m_rows.empty() && !Restricted(kRestrictClearLog));
    ::EnableWindow(::GetDlgItem(dialog, IDC_EMAIL_LOG), !Restricted(kRestrictMailLog));
    UpdateSelectionButtons();
}

// The selected index is checked against m_rows first, so the row's dialogKind is read just for a
// valid row. With the add-on switched off, the source page can still be opened, but the
// destination and the allow list cannot be used.
void CLogViewer::UpdateSelectionButtons()
{
    const HWND dialog = Handle();
    const int row = Selection();
    const bool selected = row >= 0 && row < static_cast<int>(m_rows.size());
    const bool enabled = !ReadSetting(setting::Disabled);
    ::EnableWindow(::GetDlgItem(dialog, IDC_ALLOW_POPUPS), selected && enabled && !Restricted(kRestrictSiteLists));
    ::EnableWindow(::GetDlgItem(dialog, IDC_GO_TO_SOURCE), selected);
    ::EnableWindow(::GetDlgItem(dialog, IDC_GO_TO_DESTINATION), selected && enabled && m_rows[row].dialogKind == 0);
}

bool CLogViewer::ButtonEnabled(int id) const
{
    return ::IsWindowEnabled(::GetDlgItem(Handle(), id)) != FALSE;
}

LRESULT CLogViewer::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    // The list tells its own thread directly; a notice sent from another thread or process
    // names memory we never handed out.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (::InSendMessageEx(nullptr) != ISMEX_NOSEND || !header || header->hwndFrom != List()) {
        handled = false;
        return 0;
    }
    if (header->code == LVN_ITEMCHANGED && !m_bFilling)
        UpdateSelectionButtons();
    else if (header->code == NM_DBLCLK)
        OnDoubleClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
    return 0;
}

// A double click on a destination or an origin does what its button does, when it may.
void CLogViewer::OnDoubleClick(const NMITEMACTIVATE& activate)
{
    // A double click on the empty part of the list carries item -1.
    if (activate.iItem < 0)
        return;
    if (activate.iSubItem == kColumnDestination && ButtonEnabled(IDC_GO_TO_DESTINATION))
        GoToDestination();
    else if (activate.iSubItem == kColumnOrigin && ButtonEnabled(IDC_GO_TO_SOURCE))
        GoToSource();
}

LRESULT CLogViewer::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_GO_TO_DESTINATION:
        GoToDestination();
        break;
    case IDC_GO_TO_SOURCE:
        GoToSource();
        break;
    case IDC_ALLOW_POPUPS:
        AllowSite();
        break;
    case IDC_CLEAR_LOG:
        ClearLog();
        break;
    case IDC_EMAIL_LOG:
        if (ProcessLogFile())
            m_host.MailLog(Handle());
        break;
    case kCloseButton:
    case IDCANCEL:
        Close();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

// Checks the row again instead of relying on the disabled button: a closed dialog's row holds a
// display name, which is no address to open.
void CLogViewer::GoToDestination()
{
    const int row = Selection();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].dialogKind != 0)
        return;
    const std::optional<SIZE> extent = LogRowExtent(m_rows[row]);
    // The host gets a null size when the log holds no usable width and height; otherwise the
    // pointer is valid for the length of this call.
    m_host.OpenInNewWindow(m_rows[row].destination, extent ? &*extent : nullptr);
}

void CLogViewer::GoToSource()
{
    const int row = Selection();
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        m_host.OpenInNewWindow(m_rows[row].origin, nullptr);
}

void CLogViewer::AllowSite()
{
    const int row = Selection();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // The site passed on is the row's origin, the page that asked for the popup, not the popup's
    // own address.
    CAddParent add(m_rows[row].origin, ReadSetting(setting::ShowAdvanced), false);
    add.DoModal(::GetActiveWindow());
}

// Yes clears the log and both counters, No clears the log and keeps the counters, and Cancel or a
// failed message box changes nothing. The final FillList comes after the writes so that the total
// shown is read anew.
void CLogViewer::ClearLog()
{
    const std::string question = LoadResourceString(IDS_CLEAR_COUNTS_TOO);
    const int answer = ::MessageBoxA(Handle(), question.c_str(), "AdWarden", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer != IDYES && answer != IDNO)
        return;
    if (answer == IDYES) {
        WriteSetting(setting::BlockedCount, 0);
        WriteSetting(setting::AnnoyanceCount, 0);
    }
    if (CLogFile* log = ProcessLogFile())
        log->Clear();
    FillList();
}

// Posting lets this handler return before the window is destroyed. The window destroys itself when
// there is no toolbar window or the message cannot be posted.
void CLogViewer::Close()
{
    const HWND toolbar = m_host.NotifyWindow();
    if (!toolbar || !::PostMessageA(toolbar, NotifyMsg(), 0, kNotifyDestroyLogViewer))
        DestroyWindow();
}

LRESULT CLogViewer::OnSize(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    // Minimizing reports a client size of 0 by 0, and laying out the controls for that would
    // squeeze them to nothing.
    if (wParam != SIZE_MINIMIZED) {
        ResizeControls(LOWORD(lParam), HIWORD(lParam));
        SizeColumns();
    }
    return 0;
}

LRESULT CLogViewer::OnSizing(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    LimitSizing(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    return TRUE;
}

// Runs however the window came to be destroyed, so the toolbar also hears of it when Close had to
// destroy the window itself.
LRESULT CLogViewer::OnDestroyViewer(UINT, WPARAM, LPARAM, bool& handled)
{
    if (const HWND toolbar = m_host.NotifyWindow())
        ::PostMessageA(toolbar, NotifyMsg(), 0, kNotifyLogViewerClosed);
    handled = false; // the base's own clean-up
    return 0;
}

LRESULT CLogViewer::OnNotifyMsg(UINT, WPARAM, LPARAM lParam, bool&)
{
    // A changed log needs no separate button update, because FillList ends with one.
    if (lParam == kNotifyLogChanged)
        FillList();
    else if (lParam == kNotifyRefreshEnabled)
        UpdateButtons();
    return 0;
}
