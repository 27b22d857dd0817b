#include "foundation/messages.h"

#include "foundation/names.h"

#include <atomic>

namespace {

std::atomic<UINT> g_notifyMsg{0};
std::atomic<UINT> g_popupStateMsg{0};
std::atomic<UINT> g_dialogHelpMsg{0};

// RegisterWindowMessageA hands every caller of a process the same number for a string,
// so two threads racing here store the same value.
UINT Registered(std::atomic<UINT>& slot, const char* name)
{
    UINT id = slot.load(std::memory_order_relaxed);
    if (id == 0) {
        id = ::RegisterWindowMessageA(name);
        slot.store(id, std::memory_order_relaxed);
    }
    return id;
}

} // namespace

void RegisterAddonMessages()
{
    NotifyMsg();
    PopupStateMsg();
    DialogHelpMsg();
}

UINT NotifyMsg() { return Registered(g_notifyMsg, names::kNotifyMessage); }
UINT PopupStateMsg() { return Registered(g_popupStateMsg, names::kPopupStateMessage); }
UINT DialogHelpMsg() { return Registered(g_dialogHelpMsg, names::kDialogHelpMessage); }
