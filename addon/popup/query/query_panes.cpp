#include "popup/query/query_panes.h"

#include "foundation/format_text.h"
#include "foundation/notify.h"
#include "foundation/utilities.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "popup/query/source_field.h"
#include "resources/resource.h"

#include <vector>

namespace {

void LabelButton(HWND pane, int id, const std::string& value)
{
    const HWND button = ::GetDlgItem(pane, id);
    std::vector<char> format(static_cast<size_t>(::GetWindowTextLengthA(button)) + 1);
    ::GetWindowTextA(button, format.data(), static_cast<int>(format.size()));
    ::SetWindowTextA(button, FillPlaceholders(format.data(), {value}).c_str());
}

} // namespace

void LabelSiteButtons(HWND pane, const std::string& target)
{
    const bool parsed = !target.empty();
    const std::string shown = parsed ? target : LoadResourceString(IDS_UNPARSABLE_URL);
    for (const int id : {IDC_ALLOW_SITE, IDC_BLOCK_SITE}) {
        LabelButton(pane, id, shown);
        ::EnableWindow(::GetDlgItem(pane, id), parsed);
    }
}

void PutTargetOnList(QueryPaneOwner& parent, const std::string& target, bool allow)
{
    if (RefuseSiteListChange(parent.DialogWindow()) || RefuseUnstorableEntry(parent.DialogWindow(), target))
        return; // the question stays open for a plain answer
    const SiteListKind kind = allow ? SiteListKind::Allow : SiteListKind::Block;
    if (CSiteList* const list = ProcessSiteList(kind)) {
        int index;
        // Saving comes before the notice, because instances that receive it read the list again.
        list->AddAndSave(target, parent.Category(), index);
        NotifyInstances(ListChangedCode(kind));
    }
    parent.Answer(allow ? IDYES : IDNO);
}
