/*
 * Three hooks on the calling thread track how messages arrive, and Note() combines that state with
 * what a window procedure reports. The two send hooks keep m_sending as a stack, the queue hook
 * remembers the last message removed, and m_defaultDepth marks calls of the default procedure.
 * Check() takes the gathered notes and walks them against the expected list. The hooks reach the
 * trace through a thread-local pointer, so it has to be built and destroyed on the thread it
 * watches.
 */
#include "support/message_trace.h"

#include <sstream>

namespace test {

namespace {

// The hooks have no context of their own: the trace of the thread.
thread_local MessageTrace* t_trace = nullptr;

// Only these bits must be equal on both sides. An expected kSent | kWParam (0x11) is cut down to
// 0x01 and so matches a note that carries plain kSent.
constexpr unsigned kHowItCame = kSent | kPosted | kDefWinProc;

bool Matches(const MessageNote& expected, const MessageNote& seen)
{
    return expected.who == seen.who && expected.message == seen.message &&
           (expected.flags & kHowItCame) == (seen.flags & kHowItCame) &&
           (!(expected.flags & kWParam) || expected.wParam == seen.wParam) &&
           (!(expected.flags & kLParam) || expected.lParam == seen.lParam);
}

// Numbers the notes from 0, the same count the failure messages use for their entries.
std::string Listed(const std::vector<MessageNote>& notes)
{
    std::ostringstream out;
    for (size_t i = 0; i < notes.size(); ++i)
        out << "\n  " << i << ": " << notes[i];
    return notes.empty() ? std::string("\n  (none)") : out.str();
}

} // namespace

std::ostream& operator<<(std::ostream& out, const MessageNote& note)
{
    // std::hex stays in force on a stream, so decimal is restored for the values that follow;
    // WM_CLOSE prints as 0x10.
    out << note.who << " 0x" << std::hex << note.message << std::dec;
    if (note.flags & kSent)
        out << " sent";
    if (note.flags & kPosted)
        out << " posted";
    if (note.flags & kDefWinProc)
        out << " defwinproc";
    if (note.flags & kOptional)
        out << " optional";
    out << " wParam " << note.wParam << " lParam " << note.lParam;
    return out;
}

MessageTrace::MessageTrace()
{
    // Set before the hooks go in, because they record nothing while it is null.
    t_trace = this;
    const DWORD thread = ::GetCurrentThreadId();
    m_callHook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, &MessageTrace::CallWndProcHook, nullptr, thread));
    m_returnHook.reset(::SetWindowsHookExA(WH_CALLWNDPROCRET, &MessageTrace::CallWndRetHook, nullptr, thread));
    m_queueHook.reset(::SetWindowsHookExA(WH_GETMESSAGE, &MessageTrace::GetMessageHook, nullptr, thread));
    EXPECT_TRUE(m_callHook && m_returnHook && m_queueHook) << "the message trace cannot watch this thread";
}

MessageTrace::~MessageTrace()
{
    // The hook members are destroyed only after this body, so a hook that still runs must find
    // null and not a dying trace.
    if (t_trace == this)
        t_trace = nullptr;
}

LRESULT CALLBACK MessageTrace::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Runs before the window procedure does; CallWndRetHook removes the entry once the procedure
    // has returned, so nested sends pile up in order.
    if (code == HC_ACTION && t_trace)
        t_trace->m_sending.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->message);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageTrace::CallWndRetHook(int code, WPARAM wParam, LPARAM lParam)
{
    // The stack can be empty here when a send was already under way as the hooks were installed:
    // its return is seen, its start was not.
    if (code == HC_ACTION && t_trace && !t_trace->m_sending.empty())
        t_trace->m_sending.pop_back();
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageTrace::GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    // A message only peeked at stays in the queue and will come by again, so just the removal
    // counts.
    if (code == HC_ACTION && wParam == PM_REMOVE && t_trace) {
        t_trace->m_lastQueued = reinterpret_cast<const MSG*>(lParam)->message;
        t_trace->m_hasQueued = true;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The innermost send under way is this message's own send; otherwise a message last taken
// from the queue came that way; anything else was handed to the procedure directly, as a
// send would be.
void MessageTrace::Note(const std::string& who, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned flags = kSent;
    // With WM_CLOSE and then WM_DESTROY on the stack, a note of WM_DESTROY is a send, even if the
    // last queued message had the same number.
    const bool sending = !m_sending.empty() && m_sending.back() == message;
    if (!sending && m_hasQueued && m_lastQueued == message)
        flags = kPosted;
    // Nested CallDefault calls raise the depth to 2 or more, and the mark goes away only when the
    // outermost has returned.
    if (m_defaultDepth > 0)
        flags |= kDefWinProc;
    m_notes.push_back({who, message, flags, wParam, lParam});
}

std::vector<MessageNote> MessageTrace::Take()
{
    std::vector<MessageNote> taken;
    // The swap leaves m_notes empty, so the next check starts afresh.
    taken.swap(m_notes);
    return taken;
}

testing::AssertionResult MessageTrace::Check(const std::vector<MessageNote>& expected)
{
    return MatchesSequence(Take(), expected);
}

testing::AssertionResult MatchesSequence(const std::vector<MessageNote>& seen, const std::vector<MessageNote>& expected)
{
    size_t e = 0;
    size_t s = 0;
    // An entry that matches is consumed at once, with no going back. Expected A (optional), B
    // against seen B passes over A and then matches B; expected A (optional), A against seen A
    // fails, because the optional entry has used up the only A.
    while (e < expected.size() && s < seen.size()) {
        if (Matches(expected[e], seen[s])) {
            ++e;
            ++s;
        } else if (expected[e].flags & kOptional) {
            ++e;
        } else {
            return testing::AssertionFailure() << "seen entry " << s << " (" << seen[s] << ") where expected entry "
                                               << e << " (" << expected[e] << ") was due.\nExpected:"
                                               << Listed(expected) << "\nSeen:" << Listed(seen);
        }
    }
    // Entries remain here only if the seen notes ran out first; optional ones may be left over.
    for (; e < expected.size(); ++e) {
        if (!(expected[e].flags & kOptional))
            return testing::AssertionFailure() << "expected entry " << e << " (" << expected[e]
                                               << ") was never seen.\nExpected:" << Listed(expected)
                                               << "\nSeen:" << Listed(seen);
    }
    if (s < seen.size())
        return testing::AssertionFailure() << "seen entry " << s << " (" << seen[s]
                                           << ") was not expected.\nExpected:" << Listed(expected)
                                           << "\nSeen:" << Listed(seen);
    return testing::AssertionSuccess();
}

} // namespace test
