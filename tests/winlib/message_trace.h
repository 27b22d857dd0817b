// Message-sequence recording for the window tests: each window procedure or handler notes
// who saw which message, and a test compares the notes with the sequence it expects.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace winlib_test {

enum : UINT {
    kAnswer = WM_USER + 1, // answered by whoever handles it
    kDecline,              // seen and declined by our handlers
    kThrow,                // our handler throws
    kAfterOriginal,        // our handler lets the window's own procedure go first
    kDestroySelf,          // our handler destroys its own window
    kUnmapped = WM_USER + 50,
};

struct Seen {
    std::string who;
    UINT message;
    WPARAM wParam;

    bool operator==(const Seen& other) const
    {
        return who == other.who && message == other.message && wParam == other.wParam;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << seen.who << ":0x" << std::hex << seen.message << std::dec << "(" << seen.wParam << ")";
}

struct MessageTrace {
    std::vector<Seen> seen;
    int finalMessages = 0;
    HWND finalHwnd = nullptr;
    int deletions = 0;

    void Note(const std::string& who, UINT message, WPARAM wParam) { seen.push_back({who, message, wParam}); }
    std::vector<Seen> Take()
    {
        std::vector<Seen> taken;
        taken.swap(seen);
        return taken;
    }
};

// Dispatches everything posted to this thread so far.
inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace winlib_test
