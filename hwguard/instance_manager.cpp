#include "instance_manager.h"

namespace hwguard {

const winlib::MessageTable<CInstanceWindow>& CInstanceWindow::MessageMap()
{
    static const winlib::MessageEntry<CInstanceWindow> entries[] = {
        {WM_COPYDATA, &CInstanceWindow::OnCopyData},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CInstanceWindow::OnCopyData(UINT, WPARAM, LPARAM lParam, bool&)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data)
        return 0;
    m_lastNumber = data->dwData;
    m_lastText.assign(static_cast<const char*>(data->lpData ? data->lpData : ""),
                      data->lpData ? data->cbData : 0);
    if (m_callback)
        m_callback(m_lastText, m_lastNumber);
    return 1;
}

CInstanceManager::StartResult CInstanceManager::Start(const std::string& parameter)
{
    // A class that exists already (a second manager in one process) is fine.
    if (!CInstanceWindow::RegisterWindowClass() && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return Fail();
    m_mutex.reset(::CreateMutexA(nullptr, TRUE, kInstanceMutexName));
    if (!m_mutex)
        return Fail();
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
        return HandOver(parameter);

    const RECT nowhere{0, 0, 0, 0};
    const HWND window = m_window.Create(nullptr, nowhere, kInstanceWindowTitle, WS_POPUP);
    const DWORD error = ::GetLastError();
    ::ReleaseMutex(m_mutex.get());
    if (!window) {
        m_lastError = error ? error : ERROR_INVALID_WINDOW_HANDLE;
        return StartResult::Failed;
    }
    return StartResult::FirstInstance;
}

CInstanceManager::StartResult CInstanceManager::HandOver(const std::string& parameter)
{
    // The mutex existed, so we do not own it yet: the first instance holds it while it
    // creates its window.
    const DWORD wait = ::WaitForSingleObject(m_mutex.get(), kMutexWaitMs);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED)
        return StartResult::End;
    const HWND other = ::FindWindowA(kInstanceWindowClass, kInstanceWindowTitle);
    if (!other) {
        const DWORD error = ::GetLastError();
        ::ReleaseMutex(m_mutex.get());
        m_lastError = error ? error : ERROR_FILE_NOT_FOUND;
        return StartResult::Failed;
    }
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(parameter.size());
    data.lpData = const_cast<char*>(parameter.c_str());
    // Bounded, so that a hung first instance cannot hang every later start as well; no
    // answer counts as a refusal.
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutA(other, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_NORMAL | SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &answer))
        answer = 0;
    ::ReleaseMutex(m_mutex.get());
    return static_cast<LONG_PTR>(answer) > 0 ? StartResult::End : StartResult::ContinueWithoutWindow;
}

CInstanceManager::StartResult CInstanceManager::Fail()
{
    m_lastError = ::GetLastError();
    if (m_lastError == ERROR_SUCCESS)
        m_lastError = ERROR_GEN_FAILURE;
    return StartResult::Failed;
}

} // namespace hwguard
