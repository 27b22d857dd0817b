// The service half of the stand-in: runs under the service manager, reports the states
// its settings ask for and records every start, control and status it reports.
#pragma once

#include "standin_record.h"
#include "standin_settings.h"
#include "winlib/handles.h"

#include <atomic>
#include <mutex>
#include <string>

namespace messenger_standin {

class CStandinService {
public:
    explicit CStandinService(std::string name);
    CStandinService(const CStandinService&) = delete;
    CStandinService& operator=(const CStandinService&) = delete;

    // Hands the thread to the service control dispatcher; returns once the service has
    // stopped, false when the program was not started by the service manager.
    bool RunDispatcher();

private:
    static void WINAPI ServiceMain(DWORD argc, char** argv);
    static DWORD WINAPI Handler(DWORD control, DWORD eventType, void* eventData, void* context);

    void Main(DWORD argc, char** argv);
    DWORD OnControl(DWORD control);
    void Start();
    void Stop();
    // Steps through checkpoints firstCheckpoint..Steps of a pending state, StepTime apart.
    // With `stopEnds`, a stop request cuts it short: false then.
    bool ReportSlowly(DWORD state, DWORD firstCheckpoint, bool stopEnds);
    // Waits for the release event or, when allowed, a stop request; true when released.
    bool WaitForRelease(bool stopEnds);
    void Report(DWORD state, DWORD checkpoint, DWORD exitCode = NO_ERROR);
    DWORD AcceptedIn(DWORD state) const;

    static CStandinService* s_instance;

    std::string m_name;
    CStandinSettings m_settings;
    CStandinRecord m_record{std::string()};
    std::mutex m_statusLock;
    SERVICE_STATUS_HANDLE m_statusHandle = nullptr;
    SERVICE_STATUS m_status{};
    std::atomic<bool> m_bStopping{false};
    winlib::KernelHandle m_stopRequested;
    winlib::KernelHandle m_release;
};

} // namespace messenger_standin
