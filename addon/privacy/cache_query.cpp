#include "privacy/cache_query.h"

#include "foundation/settings.h"
#include "privacy/cleanup_items.h"
#include "privacy/cookie_exceptions_dialog.h"
#include "privacy/privacy_cleanup.h"
#include "privacy/wait_cursor.h"
#include "resources/resource.h"

CCacheQuery::CCacheQuery() : MessageMapped(IDD_CACHE_QUERY) {}

const winlib::MessageTable<CCacheQuery>& CCacheQuery::MessageMap()
{
    static const winlib::MessageEntry<CCacheQuery> entries[] = {
        {WM_INITDIALOG, &CCacheQuery::OnInitDialog},
        {WM_COMMAND, &CCacheQuery::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CCacheQuery::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    ::SendDlgItemMessageA(Handle(), IDC_CLEANUP_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconA(nullptr, IDI_QUESTION)), 0);
    CheckCleanupBoxes(Handle(), ReadSetting(setting::ViewSourcePrefs), cleanup_bit::kCacheQueryMask);
    EnableExceptionsButton(Handle());
    CreateToolTips(false);
    AddCleanupTips(*this, cleanup_bit::kCacheQueryMask);
    return TRUE;
}

LRESULT CCacheQuery::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    if (id == IDYES) {
        m_dwChecked = CheckedCleanupBits(Handle(), cleanup_bit::kCacheQueryMask);
        // The low bits belong to the view-source choices and stay as they are.
        WriteSetting(setting::ViewSourcePrefs,
                     ReplaceBits(ReadSetting(setting::ViewSourcePrefs), m_dwChecked, cleanup_bit::kCacheQueryMask));
        EndDialog(IDYES);
    } else if (id == IDNO || id == IDCANCEL) {
        EndDialog(id);
    } else if (id == IDC_DELETE_COOKIES) {
        EnableExceptionsButton(Handle());
    } else if (id == IDC_COOKIE_EXCEPTIONS) {
        CCookieExceptionsDialog().DoModal(Handle());
    } else {
        handled = false;
    }
    return 0;
}

void RunManualCleanup(HWND owner, IInternetSecurityManager* zones)
{
    CCacheQuery query;
    if (query.DoModal(owner) != IDYES)
        return;
    CleanupCounters counters;
    {
        const CWaitCursor wait;
        counters = RunCleanup(RequestFor(query.CheckedBits(), zones, false));
    }
    ShowCleanupResult(counters);
}
