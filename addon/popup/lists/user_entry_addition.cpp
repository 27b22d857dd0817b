/*
 * Takes an entry the user typed through a chain of gates and, if all let it pass, saves it and
 * tells the running instances. AddUserEntry drives the chain: the administrator's restriction,
 * then the entry's form, then the duplicate checks on both lists. A gate that refuses shows its
 * own message, so callers only need the result. The duplicate check can already change the other
 * list, which is why its three-way answer decides what is broadcast at the end.
 */
#include "popup/lists/user_entry_addition.h"

#include "foundation/format_text.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/lists/list_file_format.h"
#include "popup/lists/site_lists.h"
#include "resources/resource.h"

bool RefuseSiteListChange(HWND owner)
{
    if ((ReadRestrictionMask(setting::Restrictions) & kRestrictSiteLists) == 0)
        return false;
    ShowNotAuthorized(owner);
    return true;
}

bool RefuseUnstorableEntry(HWND owner, const std::string& entry)
{
    UINT reason = 0;
    // A length of exactly kMaxListEntryLength still passes; only a longer entry is refused.
    if (entry.size() > kMaxListEntryLength)
        reason = IDS_LIST_ENTRY_TOO_LONG;
    else if (SectionOfHeader(entry))
        reason = IDS_LIST_ENTRY_IS_HEADER;
    else
        return false;
    const std::string text = LoadResourceString(reason);
    ShowWarningBox(owner, text.c_str());
    return true;
}

EntryCheck CheckUserEntry(HWND owner, CSiteList& target, CSiteList& other, const std::string& entry,
                          DWORD category)
{
    // The third argument asks for exact matches only, so a broader pattern does not block a
    // narrower entry: with "*ads" listed, "ads.example.com" can still be added.
    if (target.Match(entry, category, true) != 0) {
        const std::string text = LoadResourceString(IDS_LIST_ALREADY_ON_LIST);
        ShowWarningBox(owner, text.c_str());
        return EntryCheck::Refused;
    }
    if (other.Match(entry, category, true) == 0)
        return EntryCheck::Accepted;

    // The question names the list the entry is on now.
    const UINT question = other.Kind() == SiteListKind::Allow ? IDS_LIST_ON_ALLOW_LIST : IDS_LIST_ON_BLOCK_LIST;
    const std::string text = LoadResourceString(question);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    switch (::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // The removal takes effect here, before the caller has added anything. After No the entry
    // stands on both lists.
    case IDYES:
        other.Remove(entry, category);
        return EntryCheck::AcceptedAndRemoved;
    case IDNO:
        return EntryCheck::Accepted;
    // Cancel lands here, and so does the 0 that MessageBoxA returns when it cannot show the box.
    default:
        return EntryCheck::Refused;
    }
}

bool AddUserEntry(HWND owner, CSiteList& target, CSiteList& other, const std::string& entry, DWORD category)
{
    if (RefuseSiteListChange(owner) || RefuseUnstorableEntry(owner, entry))
        return false;
    const EntryCheck check = CheckUserEntry(owner, target, other, entry, category);
    if (check == EntryCheck::Refused)
        return false;
    int index;
    target.AddAndSave(entry, category, index);
    // Both lists have changed in this case, so both codes go out, and only after AddAndSave has
    // run.
    if (check == EntryCheck::AcceptedAndRemoved) {
        NotifyInstances(kNotifyReloadBlockList);
        NotifyInstances(kNotifyReloadAllowList);
    } else {
        NotifyInstances(ListChangedCode(target.Kind()));
    }
    return true;
}

void ShowAlreadyInList(HWND owner, const std::string& entry)
{
    const std::string text = FillPlaceholders(LoadResourceString(IDS_LIST_ALREADY_IN_LIST), {entry});
    ShowWarningBox(owner, text.c_str());
}
