#include "startup_type.h"

#include "winlib/handles.h"

namespace hwguard {

DWORD CStartupType::Read() const
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(m_root, m_keyPath.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return 0;
    DWORD value = 0, type = 0, size = sizeof(value);
    if (::RegQueryValueExA(key.get(), kStartValue, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

bool CStartupType::Write(DWORD startType) const
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(m_root, m_keyPath.c_str(), 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(key.get(), kStartValue, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&startType),
                            sizeof(startType)) == ERROR_SUCCESS;
}

} // namespace hwguard
