#include "messenger_service.h"

#include "message_pump.h"
#include "service_state.h"
#include "winlib/handles.h"

namespace hwguard {
namespace {

class CManagerWaitHost : public CServiceWaitHost {
public:
    explicit CManagerWaitHost(SC_HANDLE service) : m_service(service) {}
    bool Query(SERVICE_STATUS& status) override { return ::QueryServiceStatus(m_service, &status); }
    bool Pause(DWORD ms) override { return CMessagePump::Wait(ms); }
    DWORD Now() override { return ::GetTickCount(); }

private:
    SC_HANDLE m_service;
};

winlib::ServiceHandle OpenMessenger(const std::string& name, DWORD access)
{
    winlib::ServiceHandle manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager)
        return {};
    return winlib::ServiceHandle(::OpenServiceA(manager.get(), name.c_str(), access));
}

bool RequestStart(SC_HANDLE service)
{
    return ::StartServiceA(service, 0, nullptr);
}

bool RequestStop(SC_HANDLE service)
{
    SERVICE_STATUS status{};
    return ::ControlService(service, SERVICE_CONTROL_STOP, &status);
}

} // namespace

int CMessengerService::QueryMessengerState() const
{
    winlib::ServiceHandle service = OpenMessenger(m_name, SERVICE_QUERY_STATUS);
    SERVICE_STATUS status{};
    if (!service || !::QueryServiceStatus(service.get(), &status))
        return kStateUnknown;
    return static_cast<int>(status.dwCurrentState);
}

bool CMessengerService::StartMessengerAndWait() const
{
    return ChangeAndWait(SERVICE_START, &RequestStart, SERVICE_RUNNING);
}

bool CMessengerService::StopMessengerAndWait() const
{
    return ChangeAndWait(SERVICE_STOP, &RequestStop, SERVICE_STOPPED);
}

bool CMessengerService::ChangeAndWait(DWORD access, Request request, DWORD target) const
{
    winlib::ServiceHandle service = OpenMessenger(m_name, access | SERVICE_QUERY_STATUS);
    if (!service || !request(service.get()))
        return false;
    SERVICE_STATUS status{};
    if (!::QueryServiceStatus(service.get(), &status))
        return false;
    CManagerWaitHost host(service.get());
    return WaitForServiceState(host, status, target, m_limits) == target;
}

} // namespace hwguard
