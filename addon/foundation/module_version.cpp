#include "foundation/module_version.h"

#include "foundation/utilities.h"

#include <vector>

std::string VersionStringOf(const std::string& modulePath, const char* languageBlock, const char* name)
{
    DWORD ignored = 0;
    // GetFileVersionInfoA takes a non-const path on the older SDKs.
    std::string path = modulePath;
    const DWORD size = ::GetFileVersionInfoSizeA(&path[0], &ignored);
    if (size == 0)
        return "";
    std::vector<BYTE> info(size);
    if (!::GetFileVersionInfoA(&path[0], 0, size, info.data()))
        return "";
    void* value = nullptr;
    UINT length = 0;
    std::string query = std::string("\\StringFileInfo\\") + languageBlock + "\\" + name;
    if (!::VerQueryValueA(info.data(), &query[0], &value, &length) || !value || length == 0)
        return "";
    // The length counts the terminating zero on some systems and not on others; the text
    // ends at its first zero either way, and never past the block.
    const char* text = static_cast<const char*>(value);
    const char* end = static_cast<const char*>(static_cast<const void*>(info.data() + info.size()));
    size_t count = 0;
    while (count < length && text + count < end && text[count])
        ++count;
    return std::string(text, count);
}

std::string FileVersionOf(const std::string& modulePath)
{
    return VersionStringOf(modulePath, "040904B0", "FileVersion");
}

std::string ModuleFileVersion()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(ModuleInstance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return "";
    return FileVersionOf(std::string(path, length));
}
