/*
 * Gives the popup tests a clean starting state, scripted answers to dialogs, a window that
 * receives list notifications, and second processes to test against. Waiting ties these together:
 * a test thread that waits for a child keeps dispatching messages, so a notification from the
 * child reaches ToolbarProc on that thread, which records the code and reloads the list before the
 * wait ends. Dialogs are answered from a separate thread, because the thread that shows one is
 * blocked in it. The recorded codes and the seen boxes each have their own mutex.
 */
#include "popup_test_support.h"

#include "foundation/data_folder.h"
#include "foundation/names.h"
#include "popup/site_lists.h"

#include <shlwapi.h>

#include <set>

namespace test {

namespace {

// The folder must end in a backslash, as the pattern and the found names are appended directly.
// DeleteFileA does not remove directories, so "." and ".." and any subfolders stay.
void DeleteMatching(const std::string& folder, const char* pattern)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = ::FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        ::DeleteFileA((folder + found.cFileName).c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

// The codes live outside FakeToolbar because the window procedure is a plain function without
// access to the object.
std::mutex g_codesMutex;
std::vector<LPARAM> g_codes;

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NotifyMsg()) {
        {
            // The lock ends before the reload: std::mutex is not recursive, and Codes() should not
            // have to wait for file access.
            std::lock_guard<std::mutex> lock(g_codesMutex);
            g_codes.push_back(lParam);
        }
        ReloadSiteListFor(static_cast<NotifyCode>(lParam));
        return 1;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

constexpr char kFrameClass[] = "PopupTestsFrame";

void RegisterFakeToolbarClasses()
{
    // A static local is initialised once per process, so later toolbars reuse the classes;
    // registering the same class name again would fail.
    static const bool registered = [] {
        WNDCLASSA frame = {};
        frame.lpfnWndProc = ::DefWindowProcA;
        frame.hInstance = ::GetModuleHandleA(nullptr);
        frame.lpszClassName = kFrameClass;
        ::RegisterClassA(&frame);
        WNDCLASSA toolbar = frame;
        toolbar.lpfnWndProc = ToolbarProc;
        toolbar.lpszClassName = names::kToolbarClass;
        ::RegisterClassA(&toolbar);
        return true;
    }();
    (void)registered;
}

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The caller owns the returned process handle, which is null if the start failed.
HANDLE StartChild(const std::string& arguments)
{
    // The quotes keep a program path with spaces together as the first argument.
    std::string commandLine = "\"" + ThisProgram() + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);
    return info.hProcess;
}

// Yields 0xFFFFFFFF when the wait fails or runs out of time, so a test expecting 0 fails then too.
DWORD WaitForExit(HANDLE process, DWORD limitMs)
{
    if (!WaitServingMessages(process, limitMs))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(process, &code);
    return code;
}

} // namespace

void CleanListsTest::Wipe()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, names::kSettingsKey);
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, names::kSettingsKey);
    const std::string data = GetDataFolder();
    // "*.npp.*" catches what saving leaves beside a list, such as "Allow.npp.tmp" or
    // "Allow.npp.lock".
    for (const char* pattern : {"*.npp", "*.npp.*", "awtrace.txt"})
        DeleteMatching(data, pattern);
    DeleteMatching(SharedFolder(), "*");
}

void SetSettingDword(HKEY root, const char* name, DWORD value)
{
    // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_EQ(::SHSetValueA(root, names::kSettingsKey, name, REG_DWORD, &value, sizeof value), ERROR_SUCCESS);
}

void SetSettingString(const char* name, const std::string& value)
{
    // The size of a REG_SZ value includes the terminating zero: "abc" is stored as 4 bytes.
    ASSERT_EQ(::SHSetValueA(HKEY_CURRENT_USER, names::kSettingsKey, name, REG_SZ, value.c_str(),
                            static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

std::string DataFile(const char* name)
{
    return GetDataFolder() + name;
}

std::string SharedFolder()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "adwarden-shared-lists\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string ReadBytes(const std::string& path)
{
    // Sharing write access allows reading while another process has the file open for writing. A
    // file that cannot be opened for any other reason also reads as "<missing>", while an empty
    // file gives "".
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with 0 bytes: a file of 5000 bytes is read as 4096,
    // 904 and 0.
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ::CloseHandle(file);
}

// The thread starts during construction, so m_thread must stay the last member: Run uses the flag,
// the mutex and the vector at once.
MessageBoxAnswerer::MessageBoxAnswerer(int answer) : m_answer(answer), m_thread([this] { Run(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    m_stop = true;
    m_thread.join();
}

std::vector<SeenMessageBox> MessageBoxAnswerer::Seen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void MessageBoxAnswerer::Run()
{
    struct Search {
        std::vector<HWND> boxes;
    };
    // A box stays in the enumeration until it has closed, so without this set a slow one would be
    // recorded again on the next pass.
    std::set<HWND> answered;
    while (!m_stop) {
        Search search;
        ::EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                char className[16] = "";
                ::GetClassNameA(window, className, sizeof className);
                // "#32770" is the window class of standard dialogs, so other visible dialogs of
                // this process are answered as well. Dialogs of child processes are not.
                if (process == ::GetCurrentProcessId() && std::string(className) == "#32770" &&
                    ::IsWindowVisible(window))
                    reinterpret_cast<Search*>(param)->boxes.push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        for (const HWND box : search.boxes) {
            if (!answered.insert(box).second)
                continue;
            SeenMessageBox seen;
            char text[1024] = "";
            ::GetWindowTextA(box, text, sizeof text);
            seen.caption = text;
            // The message text of a message box is the static control 0xFFFF.
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            seen.hasYes = ::GetDlgItem(box, IDYES) != nullptr;
            seen.hasNo = ::GetDlgItem(box, IDNO) != nullptr;
            seen.hasCancel = ::GetDlgItem(box, IDCANCEL) != nullptr;
            {
                // Recorded before the answer is posted, so the entry is already there when the
                // call that showed the box returns.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(seen);
            }
            // A box without the wanted button gets IDOK: with IDNO as the answer, a box offering
            // no such button is still closed.
            const int button = ::GetDlgItem(box, m_answer) ? m_answer : IDOK;
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
        }
        ::Sleep(20);
    }
}

FakeToolbar::FakeToolbar()
{
    RegisterFakeToolbarClasses();
    {
        // The codes are shared by the whole process, so creating a second toolbar also empties
        // what the first one reports.
        std::lock_guard<std::mutex> lock(g_codesMutex);
        g_codes.clear();
    }
    // The frame is never shown. Destroying it destroys the toolbar child too, which must happen on
    // the thread that created them.
    m_frame = ::CreateWindowExA(0, kFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 100, 20, m_frame, nullptr,
                      ::GetModuleHandleA(nullptr), nullptr);
}

FakeToolbar::~FakeToolbar()
{
    ::DestroyWindow(m_frame);
}

std::vector<LPARAM> FakeToolbar::Codes() const
{
    std::lock_guard<std::mutex> lock(g_codesMutex);
    return g_codes;
}

// Returns true only once the handle is signalled. A limit of 0 returns false without looking at
// the handle.
bool WaitServingMessages(HANDLE handle, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= limitMs)
            return false;
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &handle, FALSE, limitMs - elapsed, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            return true;
        if (wait != WAIT_OBJECT_0 + 1)
            return false;
        MSG msg;
        // The queue is emptied completely, because the next MsgWaitForMultipleObjects wakes only
        // for input that is new since the last look.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

DWORD RunChild(const std::string& arguments, DWORD limitMs)
{
    // If the wait times out, the destructor ends the child on return.
    ChildProcess child(arguments);
    return child.Started() ? child.Wait(limitMs) : static_cast<DWORD>(-1);
}

ChildProcess::ChildProcess(const std::string& arguments) : m_process(StartChild(arguments)) {}

ChildProcess::~ChildProcess()
{
    // A child left running by a failed test must not outlive it.
    if (m_process && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT)
        ::TerminateProcess(m_process.get(), 1);
}

DWORD ChildProcess::Wait(DWORD limitMs)
{
    return m_process ? WaitForExit(m_process.get(), limitMs) : static_cast<DWORD>(-1);
}

} // namespace test
