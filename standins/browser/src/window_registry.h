// The process-wide list of browser windows (numbered in creation order from 1) and of
// the new-window requests pages made, shared by the window threads and the scenario
// runner.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace browser {

struct WindowEntry {
    int number = 0;
    HWND frame = nullptr;
    DWORD thread = 0;
    std::string name;
    bool openedByScript = false;
    bool closed = false;
};

struct NewWindowRecord {
    std::string url;
    bool created = false;
    int window = 0; // the window created for it
};

class CWindowRegistry {
public:
    static CWindowRegistry& Instance();

    int Add(HWND frame, DWORD thread, const std::string& name, bool openedByScript);
    void SetName(int number, const std::string& name);
    void MarkClosed(int number);
    bool Find(int number, WindowEntry& entry) const;
    // The open window with that name, 0 when none.
    int FindByName(const std::string& name) const;
    // The open window whose thread this is, 0 when none.
    int NumberOfThread(DWORD thread) const;
    std::vector<WindowEntry> All() const;
    int OpenCount() const;

    void AddNewWindow(const NewWindowRecord& record);
    // The last request for that address; false when there was none.
    bool FindNewWindow(const std::string& url, NewWindowRecord& record) const;

    // Window threads alive; the runner waits for zero at `quit`.
    void ThreadStarted();
    void ThreadEnded();
    bool WaitNoThreads(DWORD timeoutMs) const;

private:
    CWindowRegistry() = default;

    mutable std::mutex m_lock;
    std::vector<WindowEntry> m_windows;
    std::vector<NewWindowRecord> m_newWindows;
    LONG volatile m_threads = 0;
};

} // namespace browser
