// Message sequences in the manner of Wine's own window tests. The window procedures and
// handlers of a test note each message they see; the trace adds how it came: sent (by
// SendMessage or the system's own sends), posted (taken from the thread's queue, by any
// message loop), or sent back while a default procedure ran. A test then checks the notes
// against the sequence it expects, whose entries may be optional and may or may not care
// about wParam and lParam.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace test {

enum MessageFlags : unsigned {
    kSent = 0x01,       // delivered by a send
    kPosted = 0x02,     // taken from the queue and dispatched
    kDefWinProc = 0x04, // sent while the default procedure ran (see MessageTrace::CallDefault)
    // Of an expected entry only:
    kOptional = 0x08, // may be missing from what was seen
    kWParam = 0x10,   // wParam must match
    kLParam = 0x20,   // lParam must match
};

struct MessageNote {
    std::string who;
    UINT message = 0;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
std::ostream& operator<<(std::ostream& out, const MessageNote& note);

// Expected entries, with wParam compared when given.
inline MessageNote Sent(const std::string& who, UINT message)
{
    return {who, message, kSent};
}
inline MessageNote Sent(const std::string& who, UINT message, WPARAM wParam)
{
    return {who, message, kSent | kWParam, wParam};
}
inline MessageNote Posted(const std::string& who, UINT message, WPARAM wParam)
{
    return {who, message, kPosted | kWParam, wParam};
}

// Test messages the window tests share.
enum : UINT {
    kAnswer = WM_USER + 1, // answered by whoever handles it
    kDecline,              // seen and declined by our handlers
    kThrow,                // our handler throws
    kAfterOriginal,        // our handler lets the window's own procedure go first
    kDestroySelf,          // our handler destroys its own window
    kUnmapped = WM_USER + 50,
};

// Watches the calling thread's sends and queue while it lives; one at a time per thread.
class MessageTrace {
public:
    MessageTrace();
    ~MessageTrace();
    MessageTrace(const MessageTrace&) = delete;
    MessageTrace& operator=(const MessageTrace&) = delete;

    // who saw the message; wParam and lParam are what the test wants compared, which need
    // not be the message's own.
    void Note(const std::string& who, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs the default procedure (or any call standing for it): what it sends back to the
    // window meanwhile is noted with kDefWinProc.
    template <typename Call>
    auto CallDefault(Call&& call)
    {
        const DefaultScope scope(*this);
        return call();
    }

    // The notes so far, which are then forgotten.
    std::vector<MessageNote> Take();
    bool Empty() const { return m_notes.empty(); }
    // Compares the notes so far with the expected sequence and forgets them.
    testing::AssertionResult Check(const std::vector<MessageNote>& expected);

    // Kept by the tests' objects.
    int finalMessages = 0;
    HWND finalHwnd = nullptr;
    int deletions = 0;

private:
    class DefaultScope {
    public:
        explicit DefaultScope(MessageTrace& trace) : m_trace(trace) { ++m_trace.m_defaultDepth; }
        ~DefaultScope() { --m_trace.m_defaultDepth; }
        DefaultScope(const DefaultScope&) = delete;
        DefaultScope& operator=(const DefaultScope&) = delete;

    private:
        MessageTrace& m_trace;
    };

    static LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndRetHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

    std::vector<MessageNote> m_notes;
    std::vector<UINT> m_sending; // the sends under way, innermost last
    UINT m_lastQueued = 0;       // the message last taken from the queue
    bool m_hasQueued = false;
    int m_defaultDepth = 0;
    winlib::Hook m_callHook;
    winlib::Hook m_returnHook;
    winlib::Hook m_queueHook;
};

// Whether the seen notes follow the expected ones: entry by entry the same who, message
// and kSent/kPosted/kDefWinProc, and wParam and lParam where the entry asks; an optional
// entry that does not match is passed over. Nothing may be left over on either side,
// except optional entries.
testing::AssertionResult MatchesSequence(const std::vector<MessageNote>& seen,
                                         const std::vector<MessageNote>& expected);

} // namespace test
