#include "registry_string.h"

#include "winlib/handles.h"

namespace standins {

bool SetRegistryString(HKEY root, const std::string& key, const char* name, const std::string& value)
{
    winlib::RegKey handle;
    if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, handle.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(handle.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

} // namespace standins
