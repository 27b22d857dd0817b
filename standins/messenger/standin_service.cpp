/*
 * Plays a service whose start and stop follow the loaded settings. The dispatcher calls
 * ServiceMain on a thread of its own, where Main loads the settings, creates the events, registers
 * the handler, goes through the start and then waits for a stop or a release. Controls arrive on
 * the dispatcher's thread, which reports stop pending and signals the stop event; Main's thread
 * then finishes the stop. Both threads report through one function, whose lock guards the shared
 * status.
 */
#include "standin_service.h"

#include <string>

namespace messenger_standin {

// ServiceMain receives no context pointer, so it finds the object here. The handler does get one,
// passed at its registration.
CStandinService* CStandinService::s_instance = nullptr;

CStandinService::CStandinService(std::string name) : m_name(std::move(name))
{
    s_instance = this;
}

bool CStandinService::RunDispatcher()
{
    SERVICE_TABLE_ENTRYA table[] = {{&m_name[0], &CStandinService::ServiceMain}, {nullptr, nullptr}};
    return ::StartServiceCtrlDispatcherA(table) != FALSE;
}

void WINAPI CStandinService::ServiceMain(DWORD argc, char** argv)
{
    s_instance->Main(argc, argv);
}

DWORD WINAPI CStandinService::Handler(DWORD control, DWORD, void*, void* context)
{
    return static_cast<CStandinService*>(context)->OnControl(control);
}

void CStandinService::Main(DWORD argc, char** argv)
{
    // Must come before the first line is recorded, because the record's path is part of the
    // settings.
    m_settings = CStandinSettings::Load(m_name);
    m_record = CStandinRecord(m_settings.recordFile);
    std::string arguments;
    for (DWORD i = 0; i < argc; ++i)
        arguments += std::string(i ? " " : "") + argv[i];
    m_record.Line("start argc=%lu args=%s start-mode=%lu stop-mode=%lu", argc, arguments.c_str(),
                  static_cast<DWORD>(m_settings.startMode), static_cast<DWORD>(m_settings.stopMode));

    // Manual reset: once requested, a stop stays visible to later waits. A stop that cuts the
    // start short therefore also ends the wait in Main at once.
    m_stopRequested.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // Auto reset: a signal is used up by the wait it ends, so releasing a stalled start does not
    // also stop the running service.
    m_release.reset(::CreateEventA(nullptr, FALSE, FALSE, kReleaseEventName));
    // Registered after the events are created, since a stop control signals one of them from the
    // handler.
    m_statusHandle = ::RegisterServiceCtrlHandlerExA(m_name.c_str(), &CStandinService::Handler, this);
    if (!m_statusHandle || !m_stopRequested || !m_release) {
        m_record.Line("cannot run: error %lu", ::GetLastError());
        return;
    }
    m_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;

    Start();
    {
        // A start that was told to fail has already reported stopped, and nothing may follow that.
        // The lock is needed because the handler's thread may be writing the status.
        std::lock_guard<std::mutex> lock(m_statusLock);
        if (m_status.dwCurrentState == SERVICE_STOPPED)
            return;
    }
    // Wine's service manager does not notice a service process that dies, so a service
    // that refuses the stop control could never be cleaned up; the release event makes
    // any running stand-in stop by itself.
    const HANDLE events[] = {m_stopRequested.get(), m_release.get()};
    // With both events signalled the lower index wins, so the stop request is served first and the
    // release stays signalled, ready to end a stalled stop.
    if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        m_record.Line("released while running");
        Report(SERVICE_STOP_PENDING, 1);
        Report(SERVICE_STOPPED, 0);
        return;
    }
    Stop();
}

void CStandinService::Start()
{
    switch (m_settings.startMode) {
    case StartMode::Slow:
        if (!ReportSlowly(SERVICE_START_PENDING, 1, true))
            return; // stopped while starting; Main goes on to stop
        break;
    case StartMode::Stall:
        Report(SERVICE_START_PENDING, 1);
        if (!WaitForRelease(true))
            return; // a stop request ended the stall; Main goes on to stop
        break;
    case StartMode::Fail:
        Report(SERVICE_START_PENDING, 1);
        ::Sleep(m_settings.stepTime);
        Report(SERVICE_STOPPED, 0, ERROR_SERVICE_SPECIFIC_ERROR);
        return;
    case StartMode::Normal:
    default:
        Report(SERVICE_START_PENDING, 1);
        break;
    }
    // Report drops this if a stop control has arrived meanwhile, so running cannot follow stop
    // pending.
    Report(SERVICE_RUNNING, 0);
}

void CStandinService::Stop()
{
    // The control handler has already reported stop pending with checkpoint 1.
    switch (m_settings.stopMode) {
    // Continues at checkpoint 2. With 3 steps of 300 ms it reports 2 and 3 and stops after about
    // 600 ms; with 1 step it stops at once.
    case StopMode::Slow:
        ReportSlowly(SERVICE_STOP_PENDING, 2, false);
        break;
    case StopMode::Stall:
        WaitForRelease(false);
        break;
    // Covers the refusing mode too, which still gets here when the stop control came during the
    // start.
    default:
        break;
    }
    Report(SERVICE_STOPPED, 0);
}

bool CStandinService::ReportSlowly(DWORD state, DWORD firstCheckpoint, bool stopEnds)
{
    for (DWORD checkpoint = firstCheckpoint; checkpoint <= m_settings.steps; ++checkpoint) {
        Report(state, checkpoint);
        // While stopping, the stop event is already signalled, so waiting on it would return at
        // once and the steps would lose their spacing.
        if (!stopEnds)
            ::Sleep(m_settings.stepTime);
        else if (::WaitForSingleObject(m_stopRequested.get(), m_settings.stepTime) == WAIT_OBJECT_0)
            return false;
    }
    return true;
}

bool CStandinService::WaitForRelease(bool stopEnds)
{
    // The release stands first so that a count of 1 leaves the stop event out. During a stalled
    // stop that event is already signalled and would end the stall immediately.
    const HANDLE events[] = {m_release.get(), m_stopRequested.get()};
    const DWORD result = ::WaitForMultipleObjects(stopEnds ? 2 : 1, events, FALSE, INFINITE);
    m_record.Line(result == WAIT_OBJECT_0 ? "released" : "stall ended by stop");
    return result == WAIT_OBJECT_0;
}

DWORD CStandinService::AcceptedIn(DWORD state) const
{
    switch (state) {
    case SERVICE_RUNNING:
        return m_settings.stopMode == StopMode::Refuse ? 0 : SERVICE_ACCEPT_STOP;
    case SERVICE_START_PENDING:
        // A stalled start must stay stoppable, or nothing could clean it up.
        return SERVICE_ACCEPT_STOP;
    default:
        return 0;
    }
}

void CStandinService::Report(DWORD state, DWORD checkpoint, DWORD exitCode)
{
    // Held through the record line and SetServiceStatus, so both threads' reports are recorded in
    // the order in which they reach the service manager.
    std::lock_guard<std::mutex> lock(m_statusLock);
    // Once stopping, the starting side has nothing more to say.
    if ((state == SERVICE_START_PENDING || state == SERVICE_RUNNING) && m_bStopping)
        return;
    m_status.dwCurrentState = state;
    m_status.dwCheckPoint = checkpoint;
    m_status.dwWaitHint =
        (state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING) ? m_settings.waitHint : 0;
    m_status.dwControlsAccepted = AcceptedIn(state);
    m_status.dwWin32ExitCode = exitCode;
    // The service manager reads this code just when the exit code is ERROR_SERVICE_SPECIFIC_ERROR;
    // a failed start gives 1.
    m_status.dwServiceSpecificExitCode = exitCode == ERROR_SERVICE_SPECIFIC_ERROR ? 1 : 0;
    m_record.Line("status %lu checkpoint %lu", state, checkpoint);
    ::SetServiceStatus(m_statusHandle, &m_status);
}

DWORD CStandinService::OnControl(DWORD control)
{
    m_record.Line("control %lu", control);
    switch (control) {
    case SERVICE_CONTROL_STOP:
        // Stop pending is reported before the main thread may go on to the next checkpoint.
        m_bStopping = true;
        Report(SERVICE_STOP_PENDING, 1);
        ::SetEvent(m_stopRequested.get());
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

} // namespace messenger_standin
