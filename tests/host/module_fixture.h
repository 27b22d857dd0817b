// The real Adwarden.dll loaded by a test, with its registration entry points, and the
// browser stand-in as the browser's program that registration starts.
#pragma once

#include "support/data_files.h"

#include "foundation/settings.h"
#include "foundation/names.h"
#include "host/band_class.h"
#include "winlib/handles.h"
#include "winlib/window_enum.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test_module {

// The test program's folder, ending in "\".
inline std::string TestFolder()
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    path.resize(path.find_last_of('\\') + 1);
    return path;
}

// Built beside the tests: BUILD/x64/tests/host/host_tests.exe, BUILD/x64/addon/Adwarden.dll
// and the browser stand-in BUILD/x64/standins/browser/browser.exe.
inline std::string AdwardenDllPath()
{
    return TestFolder() + "..\\..\\addon\\Adwarden.dll";
}

inline std::string BrowserProgramPath()
{
    return TestFolder() + "..\\..\\standins\\browser\\browser.exe";
}

class AdwardenDll {
public:
    explicit AdwardenDll(const std::string& path = AdwardenDllPath()) : m_module(::LoadLibraryA(path.c_str())) {}
    explicit operator bool() const { return static_cast<bool>(m_module); }
    std::string Path() const
    {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(m_module.get(), path, MAX_PATH);
        return path;
    }
    template <typename Function>
    Function* Export(const char* name) const
    {
        return reinterpret_cast<Function*>(::GetProcAddress(m_module.get(), name));
    }

private:
    winlib::Library m_module;
};

using GetClassObjectFn = HRESULT STDAPICALLTYPE(REFCLSID, REFIID, void**);
using NoArgumentFn = HRESULT STDAPICALLTYPE();

inline std::string ReadString(HKEY root, const std::string& key, const char* name)
{
    return ReadRegString(root, key.c_str(), name, nullptr);
}

inline bool KeyExists(HKEY root, const std::string& key)
{
    winlib::RegKey handle;
    return ::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) == ERROR_SUCCESS;
}

inline const std::string kClsidKey = std::string("CLSID\\") + kAdwardenBandClsid;
inline const char kToolbarKey[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
inline const char kHelperKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\"
    "{8C00D355-0753-4116-8478-30511DBD58AF}";

inline void CloseStartedBrowsers();

class ModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        ASSERT_TRUE(dll) << AdwardenDllPath() << " error " << ::GetLastError();
        getClassObject = dll.Export<GetClassObjectFn>("DllGetClassObject");
        canUnloadNow = dll.Export<NoArgumentFn>("DllCanUnloadNow");
        registerServer = dll.Export<NoArgumentFn>("DllRegisterServer");
        unregisterServer = dll.Export<NoArgumentFn>("DllUnregisterServer");
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    }
    // No test leaves a browser it started behind: the next registration would ask to
    // close it, and nobody would answer.
    void TearDown() override
    {
        CloseStartedBrowsers();
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        ::CoUninitialize();
    }

    AdwardenDll dll;
    GetClassObjectFn* getClassObject = nullptr;
    NoArgumentFn* canUnloadNow = nullptr;
    NoArgumentFn* registerServer = nullptr;
    NoArgumentFn* unregisterServer = nullptr;
};

// The browser's program, as registration finds it, is the browser stand-in writing its
// transcript to the given file; the machine's own value comes back afterwards.
class BrowserProgram {
public:
    static constexpr char kServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";

    BrowserProgram() : m_old(ReadRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr, nullptr)) {}
    ~BrowserProgram() { WriteRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr, m_old); }

    void WriteTranscriptTo(const std::string& transcript)
    {
        ::DeleteFileA(transcript.c_str());
        WriteRegString(HKEY_CLASSES_ROOT, kServerKey, nullptr,
                       "\"" + BrowserProgramPath() + "\" --transcript \"" + transcript + "\"");
    }

private:
    std::string m_old;
};

// Waits for the object at most limit, handing on the messages of this thread meanwhile: the
// add-on loaded here has windows of this thread, and a browser that sends one of them a
// message (a notice to every copy of the add-on) waits for the answer.
inline bool WaitPumping(HANDLE object, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        const DWORD wait = left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
        const DWORD result = ::MsgWaitForMultipleObjects(object ? 1 : 0, object ? &object : nullptr, FALSE, wait, QS_ALLINPUT);
        if (object && result == WAIT_OBJECT_0)
            return true;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (result == WAIT_TIMEOUT || std::chrono::steady_clock::now() >= end)
            return false;
    }
}

// Waits at most limit for the file to hold the text.
inline bool FileShows(const std::string& path, const std::string& text, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        if (test::ReadBytes(path).find(text) != std::string::npos)
            return true;
        WaitPumping(nullptr, std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// The browser frames of other processes.
inline std::vector<HWND> OtherBrowserFrames()
{
    std::vector<HWND> frames;
    winlib::ForEachTopLevelWindow([&](HWND window) {
        char name[32] = "";
        DWORD process = 0;
        ::GetClassNameA(window, name, sizeof name);
        ::GetWindowThreadProcessId(window, &process);
        if (lstrcmpA(name, "IEFrame") == 0 && process != ::GetCurrentProcessId())
            frames.push_back(window);
        return true;
    });
    return frames;
}

// Whether a copy of the browser program other than this process is running: the welcome
// page's and the placement's hidden browser write to one transcript, so the test may have
// seen one of them come up while the other's frame is still to be made.
inline bool BrowserProgramRunning()
{
    const winlib::KernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != ::GetCurrentProcessId() && lstrcmpiA(entry.szExeFile, "browser.exe") == 0)
            return true;
    }
    return false;
}

// Closes the browsers registration started, as their user would, and waits until they ended:
// a browser left running makes the next registration ask to close it.
inline void CloseStartedBrowsers()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        for (const HWND frame : OtherBrowserFrames()) {
            DWORD processId = 0;
            ::GetWindowThreadProcessId(frame, &processId);
            const winlib::KernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
            ::PostMessageA(frame, WM_CLOSE, 0, 0);
            if (process) {
                EXPECT_TRUE(WaitPumping(process.get(), std::chrono::seconds(30)));
            }
        }
        if (!BrowserProgramRunning())
            return;
        WaitPumping(nullptr, std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    ADD_FAILURE() << "a browser that registration started is still running";
}

} // namespace test_module
