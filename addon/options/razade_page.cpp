/*
 * Describes the RAzade options page as data: its dialog and icon, the category it filters, the
 * function that asks for an entry, its check boxes with their settings, and its tips.
 */
#include "options/razade_page.h"

#include "guard/new_publisher.h"
#include "popup/decision/popup_category.h"
#include "resources/resource.h"

namespace {

// Leaving the dialog other than by OK gives no value, which the caller can tell from an entered
// name.
std::optional<std::string> AskPublisher(HWND owner, const std::string& initial, const EntryValidator& validator)
{
    CNewPublisher dialog(initial, validator);
    if (dialog.DoModal(owner) != IDOK)
        return std::nullopt;
    return dialog.Name();
}

} // namespace

FilterPageKind RAzadePageKind()
{
    return {IDD_OPTIONS_RAZADE,
            IDI_PAGE_RAZADE,
            kCategorySoftwareDownload,
            AskPublisher,
            {{IDC_RAZADE_ENABLED, setting::RAzadeEnabled}, {IDC_RAZADE_ASK_TRANSMIT, setting::AskXgXMit}},
            {{IDC_LISTS_BLOCK_NEW, IDS_TIP_NEVER_TRUST_NEW},
             {IDC_LISTS_BLOCK_EDIT, IDS_TIP_NEVER_TRUST_EDIT},
             {IDC_LISTS_BLOCK_DELETE, IDS_TIP_NEVER_TRUST_DELETE},
             {IDC_LISTS_TO_ALLOW, IDS_TIP_BACK_TO_DONT_ASK}}};
}
