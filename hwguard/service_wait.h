// The wait that follows a start or stop request: query, wait the service's own wait hint
// while the program's messages are processed, query again, until the service reaches the
// state asked for.
//
// Besides a failed query and a checkpoint that goes down, the wait has two bounds of its
// own, because a service can keep it going for ever: one that stays in a state without
// advancing its checkpoint (hung, or stopped again right after a start request) and one
// that advances its checkpoint without end.
#pragma once

#include <windows.h>

namespace hwguard {

struct ServiceWaitLimits {
    // Given up when neither the state nor the checkpoint moved for this long, or for the
    // service's own wait hint when that is longer: the service promised progress within it.
    DWORD stallMs;
    // No wait lasts longer than this, however busy the service claims to be.
    DWORD totalMs;
    // A zero wait hint still waits this long between two queries.
    DWORD minStepMs;
};

// 5 s without progress is a quarter of the time the progress bar takes to fill; 2 minutes
// is far beyond what a sound service needs to start or stop.
inline constexpr ServiceWaitLimits kServiceWaitLimits{5000, 120000, 100};

// What the wait needs of the world; the service manager and the message loop in the
// program, a script of states in the tests.
class CServiceWaitHost {
public:
    virtual ~CServiceWaitHost() = default;
    virtual bool Query(SERVICE_STATUS& status) = 0;
    // Waits `ms` while the program's messages are processed; false when the program is
    // quitting, which ends the wait at once.
    virtual bool Pause(DWORD ms) = 0;
    virtual DWORD Now() = 0;
};

// `status` is the first status queried after the request. Returns the last known state.
DWORD WaitForServiceState(CServiceWaitHost& host, SERVICE_STATUS status, DWORD target,
                          const ServiceWaitLimits& limits);

} // namespace hwguard
