#include "popup/lists/list_lock_file.h"

bool CListLockFile::Acquire(const std::string& listPath)
{
    if (m_hLock)
        return true;
    const std::string path = listPath + ".lock";
    const DWORD start = ::GetTickCount();
    for (;;) {
        m_hLock.reset(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (m_hLock) {
            m_path = path;
            return true;
        }
        // A holder keeps the file open and shares nothing, so one that can be deleted has
        // no holder: a copy left it behind without delete-on-close (an older version, a
        // machine that lost its power). Gone now, the next try takes the lock.
        const bool stale = ::DeleteFileA(path.c_str()) != FALSE;
        if (::GetTickCount() - start >= kWaitLimitMs)
            return false;
        if (!stale)
            ::Sleep(kRetryMs);
    }
}

void CListLockFile::Release()
{
    if (!m_hLock)
        return;
    m_hLock.reset();
    // Closing deleted it, except on Windows 95, 98 and Me, which know no delete-on-close.
    ::DeleteFileA(m_path.c_str());
    m_path.clear();
}
