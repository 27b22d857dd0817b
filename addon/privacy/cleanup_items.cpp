#include "privacy/cleanup_items.h"

#include "resources/resource.h"

namespace {

struct ItemBox {
    DWORD bit;
    int controlId;
    UINT tip;
};

constexpr ItemBox kItemBoxes[] = {
    {cleanup_bit::kPopupLog, IDC_CLEAR_POPUP_LOG, IDS_TIP_CLEAR_POPUP_LOG},
    {cleanup_bit::kBlockedCount, IDC_CLEAR_POPUP_COUNT, IDS_TIP_CLEAR_POPUP_COUNT},
    {cleanup_bit::kAnnoyanceCount, IDC_CLEAR_ANNOYANCE_COUNT, IDS_TIP_CLEAR_ANNOYANCE_COUNT},
    {cleanup_bit::kFiles, IDC_DELETE_FILES, IDS_TIP_DELETE_FILES},
    {cleanup_bit::kCookies, IDC_DELETE_COOKIES, IDS_TIP_DELETE_COOKIES},
    {cleanup_bit::kSiteIcons, IDC_DELETE_SITE_ICONS, IDS_TIP_DELETE_SITE_ICONS},
    {cleanup_bit::kHistory, IDC_CLEAR_HISTORY, IDS_TIP_CLEAR_HISTORY},
    {cleanup_bit::kTypedAddresses, IDC_CLEAR_TYPED_ADDRESSES, IDS_TIP_CLEAR_TYPED_ADDRESSES},
    {cleanup_bit::kRecentDocuments, IDC_CLEAR_RECENT_DOCUMENTS, IDS_TIP_CLEAR_RECENT_DOCUMENTS},
};

} // namespace

void CheckCleanupBoxes(HWND dialog, DWORD bits, DWORD mask)
{
    for (const ItemBox& box : kItemBoxes) {
        if ((box.bit & mask) && ::GetDlgItem(dialog, box.controlId))
            ::CheckDlgButton(dialog, box.controlId, (bits & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void EnableExceptionsButton(HWND dialog)
{
    ::EnableWindow(::GetDlgItem(dialog, IDC_COOKIE_EXCEPTIONS),
                   ::IsDlgButtonChecked(dialog, IDC_DELETE_COOKIES) == BST_CHECKED);
}

DWORD CheckedCleanupBits(HWND dialog, DWORD mask)
{
    DWORD bits = 0;
    for (const ItemBox& box : kItemBoxes) {
        if ((box.bit & mask) && ::GetDlgItem(dialog, box.controlId) &&
            ::IsDlgButtonChecked(dialog, box.controlId) == BST_CHECKED)
            bits |= box.bit;
    }
    return bits;
}

void AddCleanupTips(CSPDialogBase& dialog, DWORD mask)
{
    for (const ItemBox& box : kItemBoxes) {
        if ((box.bit & mask) && ::GetDlgItem(dialog.Handle(), box.controlId))
            dialog.AddToolTip(box.controlId, box.tip);
    }
}

CleanupRequest RequestFor(DWORD bits, IInternetSecurityManager* zones, bool showResult)
{
    CleanupRequest request;
    request.deleteCookies = (bits & cleanup_bit::kCookies) != 0;
    request.zones = zones;
    request.deleteFiles = (bits & cleanup_bit::kFiles) != 0;
    request.deleteSiteIcons = (bits & cleanup_bit::kSiteIcons) != 0;
    request.clearHistory = (bits & cleanup_bit::kHistory) != 0;
    request.clearTypedAddresses = (bits & cleanup_bit::kTypedAddresses) != 0;
    request.clearRecentDocuments = (bits & cleanup_bit::kRecentDocuments) != 0;
    request.showResult = showResult;
    return request;
}
