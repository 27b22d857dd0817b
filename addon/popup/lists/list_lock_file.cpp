#include "popup/lists/list_lock_file.h"

#include "foundation/utilities.h"

bool CListLockFile::Acquire(const std::string& listPath)
{
    if (m_hLock)
        return true;
    const std::string path = listPath + ".lock";
    const DWORD start = ::GetTickCount();
    for (;;) {
        m_hLock.reset(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (m_hLock) {
            m_path = path;
            return true;
        }
        if (::GetTickCount() - start >= kWaitLimitMs)
            return false;
        PumpAndSleep(kRetryMs);
    }
}

void CListLockFile::Release()
{
    if (!m_hLock)
        return;
    m_hLock.reset();
    ::DeleteFileA(m_path.c_str());
    m_path.clear();
}
