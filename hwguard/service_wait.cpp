#include "service_wait.h"

#include <algorithm>

namespace hwguard {

DWORD WaitForServiceState(CServiceWaitHost& host, SERVICE_STATUS status, DWORD target,
                          const ServiceWaitLimits& limits)
{
    const DWORD started = host.Now();
    DWORD lastProgress = started;
    while (status.dwCurrentState != target) {
        const DWORD now = host.Now();
        const DWORD stallLimit = std::max(status.dwWaitHint, limits.stallMs);
        const DWORD sinceProgress = now - lastProgress;
        const DWORD sinceStart = now - started;
        if (sinceProgress >= stallLimit || sinceStart >= limits.totalMs)
            break;
        const DWORD step = std::min({std::max(status.dwWaitHint, limits.minStepMs),
                                     stallLimit - sinceProgress, limits.totalMs - sinceStart});
        if (!host.Pause(step))
            break;

        SERVICE_STATUS next{};
        if (!host.Query(next))
            break;
        const SERVICE_STATUS previous = status;
        status = next;
        if (next.dwCheckPoint < previous.dwCheckPoint)
            break;
        if (next.dwCurrentState != previous.dwCurrentState || next.dwCheckPoint > previous.dwCheckPoint)
            lastProgress = host.Now();
    }
    return status.dwCurrentState;
}

} // namespace hwguard
