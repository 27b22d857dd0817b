// Where a stand-in DLL enters the classes it serves, and takes them out again.
//
// Wine's COM reads class registrations from the machine's classes only (HKLM
// "Software\Classes", which HKCR shows merged): a class registered for the user alone under
// HKCU "Software\Classes" is never consulted, CoCreateInstance answers REGDB_E_CLASSNOTREG.
// A stand-in that replaces one of Wine's classes registers its own class beside it and
// marks Wine's class "TreatAs" it: Wine's registration stays untouched, and deleting the
// mark gives Wine's object back.
#pragma once

#include <windows.h>

#include <string>

namespace standins {

// The registry form of a class id, "{D27CDB6E-AE6D-11CF-96B8-444553540000}".
std::string ClsidText(const CLSID& clsid);

class ClassRegistry {
public:
    // HKLM "Software\Classes\CLSID".
    static ClassRegistry MachineClasses() noexcept;
    // HKCR "CLSID", the merged view, which enters a new class in the machine's classes.
    static ClassRegistry ClassesRoot() noexcept;

    // Enters `clsid` as served in process by the DLL this code is linked into: `name` as
    // the class key's default value, the DLL's path under "InprocServer32" with its
    // "ThreadingModel". False when a value cannot be written or the path is too long.
    bool AddServer(const CLSID& clsid, const char* name, const char* threadingModel) const;
    void RemoveServer(const CLSID& clsid) const;

    // Enters `standIn` as AddServer does and marks `replaced` "TreatAs" it, so that
    // CoCreateInstance of `replaced` creates the stand-in.
    bool AddStandIn(const CLSID& replaced, const CLSID& standIn, const char* name, const char* threadingModel) const;
    // Deletes the mark on `replaced` and the stand-in's own class.
    void RemoveStandIn(const CLSID& replaced, const CLSID& standIn) const;

private:
    ClassRegistry(HKEY root, const char* clsidKey) noexcept : m_root(root), m_clsidKey(clsidKey) {}

    std::string ClassKey(const CLSID& clsid) const;

    HKEY m_root;
    const char* m_clsidKey;
};

} // namespace standins
