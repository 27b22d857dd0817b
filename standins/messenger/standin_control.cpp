/*
 * Drives the service from outside, through service manager calls, registry values and the named
 * release event. The object holds just the service name and opens its handles afresh in each
 * method, so nothing is kept between calls. Behaviour values go into the Parameters key and take
 * effect when the service next loads its settings. Stopping combines the release event with the
 * ordinary stop control and then polls the state; removal builds on that and deletes the service
 * once it is stopped.
 */
#include "standin_control.h"

#include "standin_settings.h"
#include "winlib/handles.h"

namespace messenger_standin {
namespace {

// Applies to one wait. ForceStop may wait twice, so it can take about 20 seconds before it gives
// up.
constexpr DWORD kStopTimeoutMs = 10000;

winlib::ServiceHandle OpenManager(DWORD access)
{
    return winlib::ServiceHandle(::OpenSCManagerA(nullptr, nullptr, access));
}

// Turns the call's success flag into an error code; ERROR_SUCCESS is 0, so callers can test the
// result directly in an `if`.
DWORD Query(SC_HANDLE service, SERVICE_STATUS_PROCESS& status)
{
    DWORD needed = 0;
    return ::QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                  sizeof(status), &needed)
               ? ERROR_SUCCESS
               : ::GetLastError();
}

// Polls every 50 ms and reads the state before the clock, so even a zero timeout queries once.
// False means either that time ran out or that a query failed.
bool WaitStopped(SC_HANDLE service, DWORD timeoutMs)
{
    const DWORD started = ::GetTickCount();
    SERVICE_STATUS_PROCESS status{};
    while (Query(service, status) == ERROR_SUCCESS) {
        if (status.dwCurrentState == SERVICE_STOPPED)
            return true;
        // The unsigned difference survives a wrap of the tick count: started at 0xFFFFFFF0 and now
        // at 0x10 gives 32 ms.
        if (::GetTickCount() - started > timeoutMs)
            return false;
        ::Sleep(50);
    }
    return false;
}

} // namespace

DWORD CStandinControl::Install(const std::string& program) const
{
    winlib::ServiceHandle manager = OpenManager(SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return ::GetLastError();
    // The quotes keep a program path with spaces in one piece. "C:\my dir\m.exe" with the name
    // Messenger becomes "C:\my dir\m.exe" run Messenger, the form in which main expects `run` and
    // the name.
    const std::string command = "\"" + program + "\" run " + m_name;
    winlib::ServiceHandle service(::CreateServiceA(
        manager.get(), m_name.c_str(), kDisplayName, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
        SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr, nullptr,
        nullptr, nullptr));
    if (service)
        return ERROR_SUCCESS;
    // An existing service is the one failure that can be mended here: it is reopened below and its
    // configuration rewritten.
    if (::GetLastError() != ERROR_SERVICE_EXISTS)
        return ::GetLastError();
    service.reset(::OpenServiceA(manager.get(), m_name.c_str(), SERVICE_CHANGE_CONFIG));
    if (!service)
        return ::GetLastError();
    // Null arguments leave the remaining settings, such as account and display name, as they are.
    if (!::ChangeServiceConfigA(service.get(), SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

DWORD CStandinControl::Start() const
{
    winlib::ServiceHandle manager = OpenManager(SC_MANAGER_CONNECT);
    if (!manager)
        return ::GetLastError();
    winlib::ServiceHandle service(::OpenServiceA(manager.get(), m_name.c_str(), SERVICE_START));
    if (!service)
        return ::GetLastError();
    return ::StartServiceA(service.get(), 0, nullptr) ? ERROR_SUCCESS : ::GetLastError();
}

DWORD CStandinControl::ForceStop() const
{
    winlib::ServiceHandle manager = OpenManager(SC_MANAGER_CONNECT);
    if (!manager)
        return ::GetLastError();
    // The query right is needed besides the stop right, because success is judged by polling the
    // state.
    winlib::ServiceHandle service(
        ::OpenServiceA(manager.get(), m_name.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS));
    if (!service)
        return ::GetLastError();
    SERVICE_STATUS_PROCESS status{};
    if (DWORD error = Query(service.get(), status))
        return error;
    if (status.dwCurrentState == SERVICE_STOPPED)
        return ERROR_SUCCESS;

    // The release event ends a stall and makes a running stand-in stop by itself, so even
    // one that refuses the stop control goes.
    Release();
    // The result of the stop control is ignored: the service may refuse it or have stopped already
    // after the release. WaitStopped decides.
    SERVICE_STATUS plain{};
    ::ControlService(service.get(), SERVICE_CONTROL_STOP, &plain);
    if (WaitStopped(service.get(), kStopTimeoutMs))
        return ERROR_SUCCESS;
    // A stall that began after the first release.
    Release();
    // One signal ends one wait. A service that stalls in both start and stop can spend the first
    // on finishing its start, and then needs this second one to finish stopping.
    return WaitStopped(service.get(), kStopTimeoutMs) ? ERROR_SUCCESS : ERROR_SERVICE_REQUEST_TIMEOUT;
}

DWORD CStandinControl::Remove() const
{
    // Stopping comes first because DeleteService merely marks a running service for deletion,
    // which would leave its name taken for a following Install.
    const DWORD stopped = ForceStop();
    if (stopped == ERROR_SERVICE_DOES_NOT_EXIST)
        return ERROR_SUCCESS;
    if (stopped != ERROR_SUCCESS)
        return stopped;
    winlib::ServiceHandle manager = OpenManager(SC_MANAGER_CONNECT);
    if (!manager)
        return ::GetLastError();
    winlib::ServiceHandle service(::OpenServiceA(manager.get(), m_name.c_str(), DELETE));
    if (!service)
        return ::GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST ? ERROR_SUCCESS : ::GetLastError();
    return ::DeleteService(service.get()) ? ERROR_SUCCESS : ::GetLastError();
}

DWORD CStandinControl::SetDword(const char* name, DWORD value) const
{
    winlib::RegKey key;
    DWORD error = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, ParametersKeyPath(m_name).c_str(), 0,
                                    nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    return ::RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value));
}

DWORD CStandinControl::SetString(const char* name, const std::string& value) const
{
    winlib::RegKey key;
    DWORD error = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, ParametersKeyPath(m_name).c_str(), 0,
                                    nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    // The size of a REG_SZ value includes the terminating null, so "abc" is stored as 4 bytes.
    return ::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1));
}

DWORD CStandinControl::ResetBehaviour() const
{
    winlib::RegKey key;
    DWORD error = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, ParametersKeyPath(m_name).c_str(), 0,
                                  KEY_SET_VALUE, key.put());
    if (error == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS)
        return error;
    // The record file value is left out, so a reset does not move the record. Values that were not
    // set are passed over, as is a missing key above.
    for (const char* name : {kStartModeValue, kStopModeValue, kStepsValue, kStepTimeValue,
                             kWaitHintValue}) {
        error = ::RegDeleteValueA(key.get(), name);
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
            return error;
    }
    return ERROR_SUCCESS;
}

bool CStandinControl::Release()
{
    // Opens the event without creating it, so the result is false when no process holds it.
    winlib::KernelHandle event(::OpenEventA(EVENT_MODIFY_STATE, FALSE, kReleaseEventName));
    return event && ::SetEvent(event.get());
}

DWORD CStandinControl::CurrentState() const
{
    winlib::ServiceHandle manager = OpenManager(SC_MANAGER_CONNECT);
    if (!manager)
        return 0;
    winlib::ServiceHandle service(::OpenServiceA(manager.get(), m_name.c_str(), SERVICE_QUERY_STATUS));
    SERVICE_STATUS_PROCESS status{};
    // 0 cannot be mistaken for a state, as the service states begin with SERVICE_STOPPED, which is
    // 1.
    if (!service || Query(service.get(), status) != ERROR_SUCCESS)
        return 0;
    return status.dwCurrentState;
}

} // namespace messenger_standin
