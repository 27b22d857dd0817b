/*
 * Redirects three registry entries in the running executable's import table to wrappers that count
 * each call and pass it on unchanged. CountRegistryCalls finds the table through the PE headers,
 * and Replace swaps the slots. The totals are never reset, so a stretch of work is measured as the
 * difference between two readings of RegistryCallsSoFar.
 */
#include "registry_calls.h"

#include <windows.h>

#include <atomic>
#include <cstring>

namespace {

// Atomic, so that calls made on several threads at once are all counted.
std::atomic<unsigned long> g_opens{0};
std::atomic<unsigned long> g_queries{0};

decltype(&::RegOpenKeyExA) g_openKey;
decltype(&::RegCreateKeyExA) g_createKey;
decltype(&::RegQueryValueExA) g_queryValue;

LONG WINAPI CountedOpenKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    ++g_opens;
    return g_openKey(key, subKey, options, access, result);
}

LONG WINAPI CountedCreateKey(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM access,
                             const LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition)
{
    ++g_opens;
    return g_createKey(key, subKey, reserved, className, options, access, security, result, disposition);
}

LONG WINAPI CountedQueryValue(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    ++g_queries;
    return g_queryValue(key, name, reserved, type, data, size);
}

// Puts replacement in the import slot of the named function and keeps what was there.
template <typename Function>
bool Replace(IMAGE_THUNK_DATA* names, IMAGE_THUNK_DATA* slots, BYTE* base, const char* name, Function replacement,
             Function& original)
{
    // Both arrays run in parallel, so the index of a name is also the index of its address; a zero
    // entry ends them.
    for (; names->u1.AddressOfData; ++names, ++slots) {
        // An import by ordinal holds a number here, not the offset of a name, and must not be
        // followed.
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
            continue;
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
            continue;
        DWORD protection;
        if (!::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection))
            return false;
        // Saved before the slot changes, so that a wrapper never runs with a null original.
        original = reinterpret_cast<Function>(slots->u1.Function);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
        ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        return true;
    }
    return false;
}

} // namespace

// Call this once: a second run would save the wrappers as the originals, and they would call
// themselves without end.
bool CountRegistryCalls()
{
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), "advapi32.dll") != 0)
            continue;
        // The loader overwrites FirstThunk with addresses; the names remain readable only through
        // OriginalFirstThunk.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        return Replace(names, slots, base, "RegOpenKeyExA", &CountedOpenKey, g_openKey) &&
               Replace(names, slots, base, "RegCreateKeyExA", &CountedCreateKey, g_createKey) &&
               Replace(names, slots, base, "RegQueryValueExA", &CountedQueryValue, g_queryValue);
    }
    return false;
}

RegistryCalls RegistryCallsSoFar()
{
    return {g_opens.load(), g_queries.load()};
}
