#include "host/process_objects.h"

#include "dialogs/dialog_creation.h"
#include "dialogs/dialog_guard.h"
#include "foundation/messages.h"
#include "foundation/shared_state.h"
#include "foundation/thread_hooks.h"
#include "foundation/trace_file.h"
#include "foundation/windows_platform.h"
#include "guard/publisher_guard.h"
#include "host/dialog_classes.h"
#include "host/monitor_thread.h"
#include "host/popup_hooks.h"
#include "host/settings_wipe.h"
#include "host/sp_check_window.h"
#include "host/sp_monitor_window.h"
#include "levels/process_levels.h"
#include "popup/decision/log_file.h"
#include "popup/lists/site_lists.h"
#include "popup/query/sp_query_window.h"
#include "winlib/callback_guard.h"
#include "winlib/critical_section.h"

#include <mutex>

namespace {

// The wipe check runs once per process, before any band reads a setting.
void RunWipeCheckOnce()
{
    static winlib::CriticalSection lock;
    static bool checked = false;
    // A second band arriving meanwhile waits here until the user has answered.
    const std::lock_guard<winlib::CriticalSection> held(lock);
    if (checked)
        return;
    checked = true;
    RunSettingsWipeCheck();
}

} // namespace

bool CreateProcessObjects()
{
    ProcessPlatform();
    GetSharedState();
    RegisterAddonMessages();
    RegisterDialogClasses();
    if (!ProcessTraceFile())
        return false;
    CreateProcessLogFile();
    // The allow and block lists are made by the first band (BeginBand).
    CreateProcessMonitor();
    RegisterDialogGuard(&CPublisherGuard::Watch);
    CThreadHooks::SetCreationHandler(&AttachDialogSubclasses);
    // The levels are made by the first band too: a first start may carry settings out
    // through COM. The localised dialog texts and the toolbar's shared images follow here,
    // in that order, as they come.
    return true;
}

void DestroyProcessObjects() noexcept
{
    CThreadHooks::SetCreationHandler(nullptr);
    RegisterDialogGuard(nullptr);
    winlib::CatchAll([] { CThreadHooks::RemoveAll(); });
    CPopupHooks::RemoveAll();
    UnregisterDialogClasses();
    EndProcessTraceFile();
    DestroyProcessLogFile();
    DestroySiteLists();
    DestroyProcessLevels();
    DestroyProcessMonitor();
    // Our window classes must not outlive the code of their window procedure.
    CSPMonitorWindow::UnregisterWindowClass();
    CSPQueryWindow::UnregisterWindowClass();
    CSPCheckWindow::UnregisterWindowClass();
}

void BeginBand()
{
    RunWipeCheckOnce();
    EnsureSiteLists();
    EnsureProcessLevels();
    if (CMonitorThread* const monitor = ProcessMonitor())
        monitor->AddBand();
}

void EndBand() noexcept
{
    if (CMonitorThread* const monitor = ProcessMonitor())
        monitor->RemoveBand();
}
