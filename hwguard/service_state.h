// The Messenger service's state as the manager window shows it: a text and a look.
#pragma once

namespace hwguard {

// The service manager's dwCurrentState, or kStateUnknown when the manager or the service
// cannot be opened or queried.
constexpr int kStateUnknown = -1;

enum class ServiceLook {
    Running,   // green lamp
    Pending,   // yellow lamp, progress bar, buttons disabled
    Stopped,   // red lamp
    Unchanged, // the window keeps whatever it shows
};

const char* ServiceStateText(int state);
ServiceLook ServiceLookOf(int state);

} // namespace hwguard
