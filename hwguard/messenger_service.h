// The Messenger service on the local machine, through the service manager.
#pragma once

#include "service_wait.h"

#include <string>

namespace hwguard {

inline constexpr char kMessengerServiceName[] = "Messenger";

class CMessengerService {
public:
    explicit CMessengerService(std::string name = kMessengerServiceName,
                               ServiceWaitLimits limits = kServiceWaitLimits)
        : m_name(std::move(name)), m_limits(limits)
    {
    }

    // The service manager's dwCurrentState, or kStateUnknown.
    int QueryMessengerState() const;
    // Both ask the service manager for the change and wait for it (see service_wait.h)
    // while the program's messages are processed. True when the service was last seen in
    // the state asked for; a refused request skips the wait.
    bool StartMessengerAndWait() const;
    bool StopMessengerAndWait() const;

private:
    using Request = bool (*)(SC_HANDLE service);
    bool ChangeAndWait(DWORD access, Request request, DWORD target) const;

    std::string m_name;
    ServiceWaitLimits m_limits;
};

} // namespace hwguard
