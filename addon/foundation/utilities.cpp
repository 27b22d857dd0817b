/*
 * Wraps Win32 calls for the module's own path and strings, message boxes, dialogs, windows, paths
 * and messages. The module handle is the root of the resource helpers: strings are loaded through
 * it, and the message boxes take their caption from those strings. Text is handled in the system's
 * multibyte code page, so the path and replace helpers step by characters, not bytes.
 */
#include "foundation/utilities.h"

#include "foundation/no_case.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <vector>

// The linker places this symbol at the module's base, and that address is its HINSTANCE; no entry
// point has to store the handle first.
extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE ModuleInstance() noexcept
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::string ModuleFilePath()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameA(ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        // A cut path is reported with the length of the whole buffer, so only a smaller length
        // proves it complete. The buffer doubles from 260 up to 33280, where the result is taken
        // as it is.
        if (length < path.size() || path.size() >= 0x8000)
            return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

std::string LoadResourceString(UINT id)
{
    // LoadStringA truncates silently; a result that fills the buffer may have been cut.
    std::vector<char> buffer(256);
    for (;;) {
        const int length = ::LoadStringA(ModuleInstance(), id, buffer.data(), static_cast<int>(buffer.size()));
        if (length <= 0)
            return std::string();
        // The length leaves out the terminator: 255 characters in the first 256 bytes may be a cut
        // string, so it is loaded again into 1024.
        if (static_cast<size_t>(length) < buffer.size() - 1 || buffer.size() >= 0x10000)
            return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 4);
    }
}

void ShowWarningBox(HWND owner, const char* text)
{
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    ::MessageBoxA(owner, text, caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

int AskWithProductCaption(HWND owner, UINT textId, UINT type)
{
    const std::string text = LoadResourceString(textId);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    return ::MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

void ShowNotAuthorized(HWND owner)
{
    const std::string text = LoadResourceString(IDS_NOT_AUTHORIZED);
    ShowWarningBox(::IsWindow(owner) ? owner : ::GetForegroundWindow(), text.c_str());
}

bool FileExists(const std::string& path)
{
    // A folder cannot be opened this way and counts as missing, as does a file that another
    // program holds open for writing. The handle closes on return.
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

int RadioGroupIndex(HWND dialog, int first, int last)
{
    int index = -1;
    for (int id = first; id <= last; ++id) {
        if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED)
            index = id - first;
    }
    return index;
}

void ReplaceChar(std::string& text, char from, char to)
{
    char* const begin = text.data();
    // Stops at the first zero byte, so anything after an embedded zero stays unchanged.
    for (char* p = begin; *p; p = ::CharNextA(p)) {
        if (*p == from && !::IsDBCSLeadByte(static_cast<BYTE>(*p)))
            *p = to;
    }
}

void CenterOnWorkArea(HWND window)
{
    RECT area{};
    RECT rect{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) || !::GetWindowRect(window, &rect))
        return;
    // A window 400 wide in a work area from 0 to 1000 is placed at 300; one wider than the area
    // sticks out equally on both sides.
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    ::SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RedrawWindowTree(HWND window)
{
    ::UpdateWindow(window);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        RedrawWindowTree(child);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    bool endsInSeparator = false;
    // An empty folder has no last character to look at and still gets a separator: "" and "a.txt"
    // give "\a.txt".
    if (!path.empty()) {
        // Step back one whole character: in a double-byte code page a trail byte may be
        // 0x5C, which is not a backslash.
        const char* last = ::CharPrevA(path.c_str(), path.c_str() + path.size());
        endsInSeparator = (last == path.c_str() + path.size() - 1) && (*last == '\\' || *last == '/');
    }
    if (!endsInSeparator)
        path += '\\';
    path += name;
    return path;
}

void PumpAndSleep(DWORD ms)
{
    MSG msg;
    // Handlers run inside this call, so windows or state the caller relies on may have changed
    // when it returns.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit request belongs to the thread's own message loop: put it back and stop,
        // or the thread would never end (a window destroyed while we pump posts one).
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // Also reached after a quit request, so the wait is not cut short by one.
    if (ms != 0)
        ::Sleep(ms);
}

bool IsRichEditClass(const char* className)
{
    if (!className)
        return false;
    for (const char* richEdit : {"RichEdit20A", "RichEdit20W", "RICHEDIT"}) {
        if (EqualsNoCase(className, richEdit))
            return true;
    }
    return false;
}

bool HasWindowClass(HWND window, const char* className)
{
    char name[256];
    // A null or destroyed window yields no class name and so compares as false.
    return ::GetClassNameA(window, name, sizeof name) > 0 && EqualsNoCase(name, className);
}
