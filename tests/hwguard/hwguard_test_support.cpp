/*
 * Sets up what the hwguard tests need around them and takes it away again: scratch folders and
 * registry keys, the Messenger Start value, answers to message boxes and a child process. The
 * classes prepare in their constructors and clean up in their destructors, so a test that stops
 * early still tidies up. SetValue and QueryValue carry the registry access for both the scratch
 * keys and the Messenger key; they open an existing key and do not create one. A fatal assertion
 * in a helper leaves only that helper, so the calling test runs on.
 */
#include "hwguard_test_support.h"

#include "frm_place_holder.h"
#include "resource.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hwtest {

std::string WinePath(std::string unixPath)
{
    // Only an absolute Unix path is converted: "/build/a.exe" becomes "Z:\build\a.exe". An empty
    // path or one already in Windows form is returned as it is.
    if (unixPath.empty() || unixPath[0] != '/')
        return unixPath;
    for (char& c : unixPath)
        if (c == '/')
            c = '\\';
    return "Z:" + unixPath;
}

std::string HwguardExe()
{
    return WinePath(HWGUARD_EXE_PATH);
}

std::string StandinExe()
{
    return WinePath(MESSENGER_STANDIN_PATH);
}

std::string ArgRecorderExe()
{
    return WinePath(ARG_RECORDER_PATH);
}

CTempFolder::CTempFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs running side by side apart, the counter keeps folders
    // within one process apart. The first folder of process 120 is "hwguard_test_120_1\", with the
    // backslash that Path() promises.
    static LONG counter = 0;
    char name[64];
    std::snprintf(name, sizeof(name), "hwguard_test_%lu_%ld\\", ::GetCurrentProcessId(),
                  ::InterlockedIncrement(&counter));
    m_path = std::string(temp) + name;
    ::CreateDirectoryA(m_path.c_str(), nullptr);
}

namespace {

// Goes depth first, since RemoveDirectoryA refuses a folder that still has entries. The folder
// must end in a backslash, because names are appended directly to it.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found{};
    winlib::FindHandle search(::FindFirstFileA((folder + "*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            // Following these two would recurse into the same folder again or climb out of the
            // scratch folder.
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + name;
            // A file has its attributes reset before deletion, because DeleteFileA refuses a
            // read-only one.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(search.get(), &found));
    }
    ::RemoveDirectoryA(folder.c_str());
}

} // namespace

CTempFolder::~CTempFolder()
{
    RemoveTree(m_path);
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode writes "\r\n" as given; text mode would turn it into "\r\r\n".
    std::ofstream file(path, std::ios::binary);
    file << text;
    ASSERT_TRUE(file.good()) << path;
}

std::string ReadTextFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, just like an empty file. PathExists
    // tells the two apart.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool PathExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CopyFileOrFail(const std::string& from, const std::string& to)
{
    // FALSE lets the copy replace a file that is already there.
    ASSERT_TRUE(::CopyFileA(from.c_str(), to.c_str(), FALSE))
        << from << " -> " << to << ", error " << ::GetLastError();
}

namespace {

// The registry calls of Windows XP only, like the code under test.
void DeleteTree(HKEY root, const std::string& path)
{
    // RegDeleteKeyA does not delete a key that has subkeys, so the children are deleted first. A
    // key that cannot be opened, such as a missing one, is passed over.
    winlib::RegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS)
        return;
    char child[256];
    DWORD length = sizeof(child);
    // The index stays 0 because deleting a child moves the next one into its place; counting up
    // would skip children.
    while (::RegEnumKeyExA(key.get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS) {
        DeleteTree(key.get(), child);
        // The call left the length of the name it found here. Without this reset a longer name
        // after a short one would not fit, and the loop would end early.
        length = sizeof(child);
    }
    // Windows keeps a deleted key until its last handle is closed, so this one is closed before
    // the deletion.
    key.reset();
    ::RegDeleteKeyA(root, path.c_str());
}

LONG SetValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data,
              DWORD size)
{
    winlib::RegKey key;
    LONG result = ::RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, key.put());
    if (result != ERROR_SUCCESS)
        return result;
    return ::RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

// On entry `size` is the room at `data`, on return the size of the value. With null `data` the
// call only tells whether the value exists and how large it is.
LONG QueryValue(HKEY root, const std::string& path, const char* name, DWORD& type, void* data,
                DWORD& size)
{
    winlib::RegKey key;
    LONG result = ::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put());
    if (result != ERROR_SUCCESS)
        return result;
    return ::RegQueryValueExA(key.get(), name, nullptr, &type, static_cast<BYTE*>(data), &size);
}

} // namespace

CScratchKey::CScratchKey(const std::string& name) : m_path("Software\\HwguardTests\\" + name)
{
    // Values left by a run that was cut short would otherwise look like this test's own.
    DeleteTree(HKEY_CURRENT_USER, m_path);
    winlib::RegKey key;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      key.put(), nullptr);
}

CScratchKey::~CScratchKey()
{
    DeleteTree(HKEY_CURRENT_USER, m_path);
}

void CScratchKey::SetString(const char* name, const std::string& value) const
{
    // The size of a REG_SZ value includes the terminating zero, hence the + 1.
    ASSERT_EQ(SetValue(HKEY_CURRENT_USER, m_path, name, REG_SZ, value.c_str(),
                       static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

bool CScratchKey::HasValue(const char* name) const
{
    DWORD type = 0, size = 0;
    return QueryValue(HKEY_CURRENT_USER, m_path, name, type, nullptr, size) == ERROR_SUCCESS;
}

namespace {
constexpr char kMessengerKeyPath[] = "SYSTEM\\CurrentControlSet\\Services\\Messenger";
}

bool MessengerKeyExists()
{
    winlib::RegKey key;
    return ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMessengerKeyPath, 0, KEY_READ, key.put()) ==
           ERROR_SUCCESS;
}

DWORD ReadMessengerStart()
{
    DWORD value = 0, size = sizeof(value), type = 0;
    // A missing key, a missing value and a value of another type all give 0, so a stored 0 looks
    // the same as none.
    if (QueryValue(HKEY_LOCAL_MACHINE, kMessengerKeyPath, "Start", type, &value, size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

void WriteMessengerStart(DWORD value)
{
    ASSERT_EQ(SetValue(HKEY_LOCAL_MACHINE, kMessengerKeyPath, "Start", REG_DWORD, &value,
                       sizeof(value)),
              ERROR_SUCCESS);
}

void DeleteMessengerStart()
{
    winlib::RegKey key;
    // A missing key is accepted in silence: the value is then absent, which is what the caller
    // wants.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMessengerKeyPath, 0, KEY_SET_VALUE, key.put()) ==
        ERROR_SUCCESS)
        ::RegDeleteValueA(key.get(), "Start");
}

CMessageBoxCatcher* CMessageBoxCatcher::s_current = nullptr;

CMessageBoxCatcher::CMessageBoxCatcher()
{
    // Windows passes no context pointer to a hook procedure, so HookProc finds its object here.
    // That allows one catcher at a time: a second would take the pointer over and clear it at its
    // end.
    s_current = this;
    m_hook.reset(::SetWindowsHookExA(WH_CBT, &CMessageBoxCatcher::HookProc, nullptr,
                                     ::GetCurrentThreadId()));
}

CMessageBoxCatcher::~CMessageBoxCatcher()
{
    // The hook is removed before the pointer that it relies on is cleared.
    m_hook.reset();
    s_current = nullptr;
}

LRESULT CALLBACK CMessageBoxCatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // By activation the box has its caption and its text control; when the window is just being
    // created the controls do not exist yet.
    if (code == HCBT_ACTIVATE && s_current) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[64] = {};
        ::GetClassNameA(window, className, sizeof(className));
        // A message box: the dialog class with a static text (id 0xFFFF) on it.
        HWND text = ::GetDlgItem(window, 0xFFFF);
        if (std::string(className) == "#32770" && text) {
            Box box;
            char buffer[1024] = {};
            ::GetWindowTextA(window, buffer, sizeof(buffer));
            box.caption = buffer;
            ::GetWindowTextA(text, buffer, sizeof(buffer));
            box.text = buffer;
            box.owner = ::GetWindow(window, GW_OWNER);
            // The answer is posted, not sent, so the box first finishes activating and then
            // handles OK in its own message loop.
            s_current->m_boxes.push_back(box);
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

CHwguardProcess::CHwguardProcess(const std::string& program, const std::string& parameters)
{
    // The quotes keep a path with spaces in one piece: C:\a b\hwguard.exe with /tray becomes "C:\a
    // b\hwguard.exe" /tray.
    std::string commandLine = "\"" + program + "\"";
    if (!parameters.empty())
        commandLine += " " + parameters;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info)) {
        ADD_FAILURE() << "cannot start " << commandLine << ", error " << ::GetLastError();
        // m_process stays empty after a failed start. WaitForExit then returns true at once and
        // Close does nothing.
        return;
    }
    ::CloseHandle(info.hThread);
    m_process.reset(info.hProcess);
    // Waiting for input idle gives the program up to ten seconds to finish starting, so that its
    // windows can be looked for afterwards.
    m_id = info.dwProcessId;
    ::WaitForInputIdle(info.hProcess, 10000);
}

CHwguardProcess::~CHwguardProcess()
{
    Close();
}

bool CHwguardProcess::WaitForExit(DWORD ms) const
{
    return !m_process || ::WaitForSingleObject(m_process.get(), ms) == WAIT_OBJECT_0;
}

DWORD CHwguardProcess::ExitCode() const
{
    // Windows reports this same value for a process that still runs, so the result is an exit code
    // only after WaitForExit has returned true.
    DWORD code = STILL_ACTIVE;
    if (m_process)
        ::GetExitCodeProcess(m_process.get(), &code);
    return code;
}

void CHwguardProcess::Close()
{
    if (!m_process || WaitForExit(0))
        return;
    // The window is searched by process id, so another running hwguard is not told to exit. If
    // none is found, nothing is posted and the wait below runs out.
    if (HWND holder = FindProcessWindow(m_id, hwguard::kPlaceHolderClass))
        ::PostMessageA(holder, WM_COMMAND, IDM_mnuExit, 0);
    if (!WaitForExit(10000)) {
        ADD_FAILURE() << "hwguard did not end through E&xit";
        ::TerminateProcess(m_process.get(), 1);
        // TerminateProcess returns before the process is gone, and its program file cannot be
        // deleted until then.
        WaitForExit(5000);
    }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms)
{
    const DWORD started = ::GetTickCount();
    for (;;) {
        // Tested before the clock, so the condition is tried at least once even when `ms` is 0.
        if (condition())
            return true;
        // The unsigned difference stays right when the tick count wraps round to 0 during the
        // wait.
        if (::GetTickCount() - started >= ms)
            return false;
        ::Sleep(50);
    }
}

namespace {

// Carries the question into the EnumWindows callback and the answer back; `found` stays null when
// no window matches.
struct WindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    char className[128] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (processId == search->processId && std::string(className) == search->className) {
        search->found = window;
        // FALSE ends the enumeration, so the first match is the one returned.
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindProcessWindow(DWORD processId, const char* className)
{
    WindowSearch search{processId, className, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace hwtest
