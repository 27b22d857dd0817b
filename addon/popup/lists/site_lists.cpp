/*
 * Owns the process's allow and block lists and routes look-ups and reload notices to them.
 * Creation loads both lists; look-ups and reloads then fetch them through ProcessSiteList and do
 * nothing while it returns null. A popup decision goes through CDecisionLists, which holds the
 * list mutex from its first look-up until it is destroyed.
 */
#include "popup/lists/site_lists.h"

#include "foundation/trace.h"
#include "popup/lists/site_match.h"
#include "winlib/critical_section.h"

#include <memory>
#include <mutex>

namespace {

std::unique_ptr<CSiteList> g_allowList;
std::unique_ptr<CSiteList> g_blockList;

winlib::CriticalSection& CreationLock()
{
    static winlib::CriticalSection lock;
    return lock;
}

// The order matters: Load sets the load time that ReloadIfChanged compares with the configured
// file. With no local copy that time is 0, so an existing configured file counts as newer.
void LoadFromBothPlaces(CSiteList& list)
{
    list.Load(true);
    list.ReloadIfChanged();
}

} // namespace

void CreateSiteLists()
{
    g_allowList = std::make_unique<CSiteList>(SiteListKind::Allow);
    LoadFromBothPlaces(*g_allowList);
    g_blockList = std::make_unique<CSiteList>(SiteListKind::Block);
    LoadFromBothPlaces(*g_blockList);
}

void EnsureSiteLists()
{
    const std::lock_guard<winlib::CriticalSection> held(CreationLock());
    if (!g_allowList || !g_blockList)
        CreateSiteLists();
}

void DestroySiteLists()
{
    g_allowList.reset();
    g_blockList.reset();
}

CSiteList* ProcessSiteList(SiteListKind kind) noexcept
{
    return kind == SiteListKind::Allow ? g_allowList.get() : g_blockList.get();
}

bool IsOnSiteList(SiteListKind kind, const std::string& address, DWORD category)
{
    CSiteList* list = ProcessSiteList(kind);
    return list && list->Match(address, category) != 0;
}

CDecisionLists::~CDecisionLists()
{
    if (m_hold == Hold::Held)
        ListMutex().Unlock();
}

bool CDecisionLists::HoldListMutex()
{
    // Tried once per object: after Busy, later look-ups fail at once instead of waiting another
    // kWaitMs each.
    if (m_hold == Hold::NotTried) {
        m_hold = ListMutex().Lock(kWaitMs) ? Hold::Held : Hold::Busy;
        if (m_hold == Hold::Busy)
            Trace("Site lists busy for %u ms: the popup is judged without them\r\n", static_cast<unsigned>(kWaitMs));
    }
    return m_hold == Hold::Held;
}

bool CDecisionLists::Matches(SiteListKind kind, const std::string& address, DWORD category)
{
    CSiteList* list = ProcessSiteList(kind);
    // The list is checked first, so a missing one costs no wait. Match locks the same mutex again,
    // nested inside this hold.
    return list && HoldListMutex() && list->Match(address, category) != kNoMatch;
}

NotifyCode ListChangedCode(SiteListKind kind) noexcept
{
    return kind == SiteListKind::Allow ? kNotifyReloadAllowList : kNotifyReloadBlockList;
}

void ReloadSiteListFor(NotifyCode code)
{
    CSiteList* list = nullptr;
    if (code == kNotifyReloadBlockList)
        list = ProcessSiteList(SiteListKind::Block);
    else if (code == kNotifyReloadAllowList)
        list = ProcessSiteList(SiteListKind::Allow);
    if (list)
        LoadFromBothPlaces(*list);
}

void ReloadConfiguredSiteLists()
{
    for (const SiteListKind kind : {SiteListKind::Allow, SiteListKind::Block}) {
        // The data folder's copy is not reread here; the entries in memory stay unless the
        // configured file is newer.
        if (CSiteList* list = ProcessSiteList(kind))
            list->ReloadIfChanged();
    }
}
