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

    // Creates listPath + ".lock" exclusively (no sharing, create-new), to be deleted when
    // its handle closes, so that a holder that crashes or is killed takes its lock along.
    // A lock file that can be deleted has no holder (a holder keeps it open and shares
    // nothing): it is removed and the lock taken. While another holder has it, retries
    // every 50 ms for at most 30 seconds, without dispatching messages: the caller holds
    // the list mutex, and nothing a message leads to may run inside a list operation.
    // True when held; a lock already held succeeds at once.
    bool Acquire(const std::string& listPath);
    // Closes and deletes the lock file; nothing when none is held.
    void Release();

    bool IsHeld() const noexcept { return static_cast<bool>(m_hLock); }

private:
    winlib::FileHandle m_hLock;
    std::string m_path;
};
