/*
 * Keeps publishers in the site lists under the software download category, so a publisher's name
 * stands where a site would. Lookups and additions go through one helper each, which turns away an
 * empty name before a list is searched or changed.
 */
#include "guard/publisher_lists.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"

namespace {

bool IsListed(SiteListKind kind, const std::string& publisher)
{
    return !publisher.empty() && IsOnSiteList(kind, publisher, kCategorySoftwareDownload);
}

void Add(HWND owner, SiteListKind kind, const std::string& publisher)
{
    CSiteList* target = ProcessSiteList(kind);
    // For Block the target is the block list and the other the allow list; if either is null,
    // nothing is added and the caller is not told.
    CSiteList* other = ProcessSiteList(kind == SiteListKind::Allow ? SiteListKind::Block : SiteListKind::Allow);
    if (!publisher.empty() && target && other)
        AddUserEntry(owner, *target, *other, publisher, kCategorySoftwareDownload);
}

} // namespace

bool IsNeverTrusted(const std::string& publisher)
{
    return IsListed(SiteListKind::Block, publisher);
}

bool IsDontAsk(const std::string& publisher)
{
    return IsListed(SiteListKind::Allow, publisher);
}

void AddNeverTrusted(HWND owner, const std::string& publisher)
{
    Add(owner, SiteListKind::Block, publisher);
}

void AddDontAsk(HWND owner, const std::string& publisher)
{
    Add(owner, SiteListKind::Allow, publisher);
}
