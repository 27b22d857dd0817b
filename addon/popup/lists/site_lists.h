// The process's two lists, alive from module start to module end. Every browser window
// of the process matches against them and changes them.
#pragma once

#include "foundation/messages.h"
#include "popup/decision/popup_decision.h"
#include "popup/lists/site_list.h"

// Creates the allow list and the block list and loads each: the data folder's copy first,
// then the configured file when it is newer.
void CreateSiteLists();
// CreateSiteLists unless the lists exist. Loading reads files that may lie on a share and
// may wait up to 30 seconds for an administered list's lock file, with a message box
// after: so it runs on a browser thread when the first band of the process is made, never
// while the module loads. Threads that arrive together load once; the later ones wait.
void EnsureSiteLists();
// Destroys both lists. Called once at module end.
void DestroySiteLists();

// The process-wide list of that kind; nullptr before the lists are made and after
// DestroySiteLists.
CSiteList* ProcessSiteList(SiteListKind kind) noexcept;

// True when the process-wide list of that kind matches the address for the category.
// False while the lists do not exist.
bool IsOnSiteList(SiteListKind kind, const std::string& address, DWORD category);

// The process's lists as the popup decision looks them up. The decision runs on a browser
// window's thread, and the list mutex is shared by every browser process: one that keeps
// it (a list file on a share that hangs) must not hang this window too. The first lookup
// waits at most kWaitMs for the mutex and the decision then keeps it for its later
// lookups; without it every lookup counts as no match, and the trace says so once.
class CDecisionLists : public SiteListLookup {
public:
    static constexpr DWORD kWaitMs = 2000;

    CDecisionLists() = default;
    CDecisionLists(const CDecisionLists&) = delete;
    CDecisionLists& operator=(const CDecisionLists&) = delete;
    ~CDecisionLists();

    bool Matches(SiteListKind kind, const std::string& address, DWORD category) override;

private:
    bool HoldListMutex();

    enum class Hold { NotTried, Held, Busy };
    Hold m_hold = Hold::NotTried;
};

// The code every copy is told after a change of that list: 1 for the block list, 2 for
// the allow list.
NotifyCode ListChangedCode(SiteListKind kind) noexcept;

// What a toolbar does with kNotifyReloadBlockList or kNotifyReloadAllowList: that list is
// loaded from the data folder, then from the configured file when that changed. Other
// codes are ignored.
void ReloadSiteListFor(NotifyCode code);
// Both lists loaded from their configured files where those changed (the settings update's
// schedule and its toolbar command). Nothing while the lists do not exist.
void ReloadConfiguredSiteLists();
