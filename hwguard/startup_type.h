// The Messenger service's startup type, kept by the service manager in the service's key.
#pragma once

#include <windows.h>

#include <string>

namespace hwguard {

inline constexpr char kMessengerKey[] = "SYSTEM\\CurrentControlSet\\Services\\Messenger";
inline constexpr char kStartValue[] = "Start";

// The service manager's own startup-type values.
inline constexpr DWORD kStartAutomatic = SERVICE_AUTO_START; // 2
inline constexpr DWORD kStartManual = SERVICE_DEMAND_START;  // 3
inline constexpr DWORD kStartDisabled = SERVICE_DISABLED;    // 4

class CStartupType {
public:
    explicit CStartupType(HKEY root = HKEY_LOCAL_MACHINE, std::string keyPath = kMessengerKey)
        : m_root(root), m_keyPath(std::move(keyPath))
    {
    }

    // The "Start" value, or 0 when the key or the value is missing or not a DWORD.
    DWORD Read() const;
    // Writes "Start" only into an existing key: a missing key means no such service, and
    // creating one would make up a half service. Errors are ignored; true when written.
    bool Write(DWORD startType) const;

private:
    HKEY m_root;
    std::string m_keyPath;
};

} // namespace hwguard
