// Helpers of the hwguard tests: built programs, scratch folders and keys, the Messenger
// stand-in, catching message boxes, running hwguard.exe as a separate process.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace hwtest {

// A build output given to the tests as a Unix path, as Wine sees it (drive Z: is /).
std::string WinePath(std::string unixPath);
std::string HwguardExe();
std::string StandinExe();
std::string ArgRecorderExe();

// A folder under the temporary folder, removed with everything in it at the end.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // With a trailing backslash.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
bool PathExists(const std::string& path);
void CopyFileOrFail(const std::string& from, const std::string& to);

// A registry key under HKCU made for one test, deleted with its values at the end.
class CScratchKey {
public:
    explicit CScratchKey(const std::string& name);
    ~CScratchKey();
    CScratchKey(const CScratchKey&) = delete;
    CScratchKey& operator=(const CScratchKey&) = delete;

    const std::string& Path() const { return m_path; }
    void SetString(const char* name, const std::string& value) const;
    bool HasValue(const char* name) const;

private:
    std::string m_path;
};

// Raw access to HKLM "SYSTEM\CurrentControlSet\Services\Messenger" "Start", apart from
// the code under test.
bool MessengerKeyExists();
DWORD ReadMessengerStart(); // 0 when missing
void WriteMessengerStart(DWORD value);
void DeleteMessengerStart();

// Every message box that appears on the calling thread while the catcher lives is
// recorded and answered with its default button (OK), so code that reports errors can run
// unattended.
class CMessageBoxCatcher {
public:
    struct Box {
        std::string caption;
        std::string text;
        HWND owner;
    };

    CMessageBoxCatcher();
    ~CMessageBoxCatcher();
    CMessageBoxCatcher(const CMessageBoxCatcher&) = delete;
    CMessageBoxCatcher& operator=(const CMessageBoxCatcher&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static CMessageBoxCatcher* s_current;

    winlib::Hook m_hook;
    std::vector<Box> m_boxes;
};

// hwguard.exe run as its own process.
class CHwguardProcess {
public:
    // Starts `program` (hwguard.exe or a copy of it) with `parameters`.
    CHwguardProcess(const std::string& program, const std::string& parameters);
    ~CHwguardProcess();
    CHwguardProcess(const CHwguardProcess&) = delete;
    CHwguardProcess& operator=(const CHwguardProcess&) = delete;

    // Waits for the process to end; false when it still runs after `ms`.
    bool WaitForExit(DWORD ms) const;
    DWORD ExitCode() const;
    DWORD Id() const { return m_id; }
    // Asks the program to end through its tray menu's "E&xit" and waits for it; ends the
    // process forcibly when that does not work.
    void Close();

private:
    winlib::KernelHandle m_process;
    DWORD m_id = 0;
};

// Polls `condition` every 50 ms, up to `ms`; true once it holds.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms);

// The top-level window of `className` that belongs to process `processId`, or null.
HWND FindProcessWindow(DWORD processId, const char* className);

} // namespace hwtest
