/*
 * Keeps a list of browser windows and a list of new-window requests behind one mutex, plus a count
 * of live threads that is kept with interlocked calls instead. A window's number is its position
 * in the list plus one, and entries are never removed, so a number stays valid after its window
 * closes. Closing only sets a flag, which the searches by name and by thread and the open count
 * respect. Lookups hand out copies or numbers, so callers hold nothing that a growing list could
 * move.
 */
#include "window_registry.h"

namespace browser {

CWindowRegistry& CWindowRegistry::Instance()
{
    static CWindowRegistry instance;
    return instance;
}

int CWindowRegistry::Add(HWND frame, DWORD thread, const std::string& name, bool openedByScript)
{
    std::lock_guard<std::mutex> guard(m_lock);
    WindowEntry entry;
    // With two entries present the new one becomes number 3 at index 2; the "number - 1" indexing
    // below relies on this.
    entry.number = static_cast<int>(m_windows.size()) + 1;
    entry.frame = frame;
    entry.thread = thread;
    entry.name = name;
    entry.openedByScript = openedByScript;
    m_windows.push_back(entry);
    return entry.number;
}

void CWindowRegistry::SetName(int number, const std::string& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (number >= 1 && number <= static_cast<int>(m_windows.size()))
        m_windows[number - 1].name = name;
}

void CWindowRegistry::MarkClosed(int number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (number >= 1 && number <= static_cast<int>(m_windows.size()))
        m_windows[number - 1].closed = true;
}

// Closed windows are found too, with the flag set in the copy. On false, entry is left untouched.
bool CWindowRegistry::Find(int number, WindowEntry& entry) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (number < 1 || number > static_cast<int>(m_windows.size()))
        return false;
    entry = m_windows[number - 1];
    return true;
}

int CWindowRegistry::FindByName(const std::string& name) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Without this, an empty name would match the first open window that has no name.
    if (name.empty())
        return 0;
    for (const WindowEntry& entry : m_windows)
        if (!entry.closed && entry.name == name)
            return entry.number;
    return 0;
}

int CWindowRegistry::NumberOfThread(DWORD thread) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Windows can reuse the id of a finished thread, so a closed entry must not match.
    for (const WindowEntry& entry : m_windows)
        if (!entry.closed && entry.thread == thread)
            return entry.number;
    return 0;
}

std::vector<WindowEntry> CWindowRegistry::All() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_windows;
}

int CWindowRegistry::OpenCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    int count = 0;
    for (const WindowEntry& entry : m_windows)
        count += entry.closed ? 0 : 1;
    return count;
}

void CWindowRegistry::AddNewWindow(const NewWindowRecord& record)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_newWindows.push_back(record);
}

bool CWindowRegistry::FindNewWindow(const std::string& url, NewWindowRecord& record) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Searched from the back, so that a repeated address yields its latest request.
    for (auto it = m_newWindows.rbegin(); it != m_newWindows.rend(); ++it) {
        if (it->url == url) {
            record = *it;
            return true;
        }
    }
    return false;
}

void CWindowRegistry::ThreadStarted() { ::InterlockedIncrement(&m_threads); }
void CWindowRegistry::ThreadEnded() { ::InterlockedDecrement(&m_threads); }

bool CWindowRegistry::WaitNoThreads(DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    while (::InterlockedCompareExchange(const_cast<LONG volatile*>(&m_threads), 0, 0) > 0) {
        // The unsigned difference survives the tick count wrapping: from 0xFFFFFFF0 to 0x10 is
        // still 32 ms.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

} // namespace browser
