// Installing, configuring, releasing and removing the stand-in service through the real
// service manager. Used by the stand-in's command line, the hwguard tests and the demo.
#pragma once

#include "messenger_config.h"

#include <string>

namespace messenger_standin {

class CStandinControl {
public:
    explicit CStandinControl(std::string serviceName = kServiceName)
        : m_name(std::move(serviceName))
    {
    }

    // Registers `program` as the service (demand start, own process); an existing
    // registration is pointed at `program`. Returns a Win32 error code.
    DWORD Install(const std::string& program) const;
    // Stops the service when it runs (releasing a stall or a refusal) and deletes it. Returns a Win32 error code; a missing service is no error.
    DWORD Remove() const;
    // Asks the service manager to start the service; does not wait. Returns a Win32 error code.
    DWORD Start() const;
    // Brings the service back to stopped, whatever it is doing. Returns a Win32 error code.
    DWORD ForceStop() const;

    DWORD SetDword(const char* name, DWORD value) const;
    DWORD SetString(const char* name, const std::string& value) const;
    // Deletes every behaviour value, so the next start behaves normally.
    DWORD ResetBehaviour() const;

    // Lets a stalled start or stop finish; a running stand-in stops by itself.
    static bool Release();

    // The service manager's current state, or 0 when it cannot be queried.
    DWORD CurrentState() const;

    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

} // namespace messenger_standin
