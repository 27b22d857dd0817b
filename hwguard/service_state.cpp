#include "service_state.h"

#include <windows.h>

namespace hwguard {
namespace {

struct StateRow {
    int state;
    const char* text;
    ServiceLook look;
};

// Paused counts as pending: the service is neither doing its job nor cleanly stopped.
constexpr StateRow kStates[] = {
    {SERVICE_STOPPED, "Stopped", ServiceLook::Stopped},
    {SERVICE_START_PENDING, "Start/Pending...", ServiceLook::Pending},
    {SERVICE_STOP_PENDING, "Stop/Pending...", ServiceLook::Pending},
    {SERVICE_RUNNING, "Running", ServiceLook::Running},
    {SERVICE_CONTINUE_PENDING, "Continue/Pending...", ServiceLook::Pending},
    {SERVICE_PAUSE_PENDING, "Pause/Pending...", ServiceLook::Pending},
    {SERVICE_PAUSED, "Paused", ServiceLook::Pending},
};

const StateRow* Find(int state)
{
    for (const StateRow& row : kStates)
        if (row.state == state)
            return &row;
    return nullptr;
}

} // namespace

const char* ServiceStateText(int state)
{
    const StateRow* row = Find(state);
    return row ? row->text : "Unknown";
}

ServiceLook ServiceLookOf(int state)
{
    const StateRow* row = Find(state);
    return row ? row->look : ServiceLook::Unchanged;
}

} // namespace hwguard
