// Tells the scenario runner when the browser has settled: every navigation and every
// window being opened holds a token from its start until its DocumentComplete (or
// until it is cancelled or abandoned). A script dialog waiting for an answer counts
// as settled, so the scenario can go on and press its buttons.
#pragma once

#include <windows.h>

namespace browser {

class CActivity {
public:
    static void Begin() noexcept;
    static void End() noexcept;
    static void DialogOpened() noexcept;
    static void DialogClosed() noexcept;
    // Waits until nothing is under way for quietMs in a row, at most timeoutMs;
    // false on time-out.
    static bool Settle(DWORD quietMs, DWORD timeoutMs) noexcept;
};

// One unit of work under way; movable, ends it once.
class CActivityToken {
public:
    CActivityToken() noexcept : m_held(true) { CActivity::Begin(); }
    ~CActivityToken() { Release(); }
    CActivityToken(CActivityToken&& other) noexcept : m_held(other.m_held) { other.m_held = false; }
    CActivityToken& operator=(CActivityToken&&) = delete;
    CActivityToken(const CActivityToken&) = delete;
    void Release() noexcept
    {
        if (m_held)
            CActivity::End();
        m_held = false;
    }

private:
    bool m_held;
};

} // namespace browser
