// The ".lock" file beside an administered list: a list on a shared location is read and
// written by browsers of several machines, which the local mutex cannot serialise.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <string>

class CListLockFile {
public:
    // How long a lock held by someone else is waited for, and how often it is retried.
    static constexpr DWORD kWaitLimitMs = 30000;
    static constexpr DWORD kRetryMs = 50;

    CListLockFile() = default;
    ~CListLockFile() { Release(); }
    CListLockFile(const CListLockFile&) = delete;
    CListLockFile& operator=(const CListLockFile&) = delete;

    // Creates listPath + ".lock" exclusively (no sharing, create-new). While another holder
    // has it, retries every 50 ms, dispatching the thread's messages so that its windows stay
    // alive, for at most 30 seconds. True when held; a lock already held succeeds at once.
    bool Acquire(const std::string& listPath);
    // Closes and deletes the lock file; nothing when none is held.
    void Release();

    bool IsHeld() const noexcept { return static_cast<bool>(m_hLock); }

private:
    winlib::FileHandle m_hLock;
    std::string m_path;
};
