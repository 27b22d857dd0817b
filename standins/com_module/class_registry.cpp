#include "class_registry.h"

#include "registry_string.h"

#include "winlib/module_instance.h"

#include <shlwapi.h>

namespace standins {

namespace {

// The full path of the DLL this code is linked into; empty when it does not fit MAX_PATH.
std::string ServerPath()
{
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(winlib::ModuleInstance(), path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
}

} // namespace

std::string ClsidText(const CLSID& clsid)
{
    wchar_t wide[40] = L"";
    ::StringFromGUID2(clsid, wide, 40);
    char text[40] = "";
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

ClassRegistry ClassRegistry::MachineClasses() noexcept
{
    return ClassRegistry(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\");
}

ClassRegistry ClassRegistry::ClassesRoot() noexcept
{
    return ClassRegistry(HKEY_CLASSES_ROOT, "CLSID\\");
}

std::string ClassRegistry::ClassKey(const CLSID& clsid) const
{
    return m_clsidKey + ClsidText(clsid);
}

bool ClassRegistry::AddServer(const CLSID& clsid, const char* name, const char* threadingModel) const
{
    const std::string path = ServerPath();
    const std::string key = ClassKey(clsid);
    const std::string server = key + "\\InprocServer32";
    return !path.empty() && SetRegistryString(m_root, key, nullptr, name) &&
           SetRegistryString(m_root, server, nullptr, path) &&
           SetRegistryString(m_root, server, "ThreadingModel", threadingModel);
}

void ClassRegistry::RemoveServer(const CLSID& clsid) const
{
    ::SHDeleteKeyA(m_root, ClassKey(clsid).c_str());
}

bool ClassRegistry::AddStandIn(const CLSID& replaced, const CLSID& standIn, const char* name,
                               const char* threadingModel) const
{
    return AddServer(standIn, name, threadingModel) &&
           SetRegistryString(m_root, ClassKey(replaced) + "\\TreatAs", nullptr, ClsidText(standIn));
}

void ClassRegistry::RemoveStandIn(const CLSID& replaced, const CLSID& standIn) const
{
    ::SHDeleteKeyA(m_root, (ClassKey(replaced) + "\\TreatAs").c_str());
    RemoveServer(standIn);
}

} // namespace standins
