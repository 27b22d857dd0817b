#include "shortcut_link.h"

#include "file_utilities.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <windows.h>
#include <shlobj.h>

namespace hwguard {
namespace {

struct ItemIdListTraits {
    using pointer = LPITEMIDLIST;
    static pointer invalid() noexcept { return nullptr; }
    static void close(pointer p) noexcept { ::CoTaskMemFree(p); }
};

std::wstring Widen(const std::string& text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

} // namespace

std::string CShortcutLink::StartupFolder()
{
    winlib::UniqueHandle<ItemIdListTraits> items;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_STARTUP, items.put())))
        return {};
    char path[MAX_PATH] = {};
    if (!::SHGetPathFromIDListA(items.get(), path))
        return {};
    return WithTrailingBackslash(path);
}

std::string CShortcutLink::ReadTarget(const std::string& shortcutPath)
{
    winlib::ComPtr<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  link.put_void())))
        return {};
    winlib::ComPtr<IPersistFile> file;
    if (FAILED(link.As(IID_IPersistFile, file)) ||
        FAILED(file->Load(Widen(shortcutPath).c_str(), STGM_READ)))
        return {};
    char target[MAX_PATH] = {};
    WIN32_FIND_DATAA found{};
    if (FAILED(link->GetPath(target, MAX_PATH, &found, SLGP_RAWPATH)))
        return {};
    return target;
}

} // namespace hwguard
