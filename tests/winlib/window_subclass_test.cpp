// Subclassing windows that someone else created: the original procedure, a foreign
// subclass and ours all note what they see, so each test checks the order in which a
// message travels the chain.
#include "support/message_pump.h"
#include "support/message_trace.h"

#include "winlib/window_subclass.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using test::kAfterOriginal;
using test::kAnswer;
using test::kDecline;
using test::kDefWinProc;
using test::kSent;
using test::kThrow;
using test::kUnmapped;
using test::MessageNote;
using test::MessageTrace;
using test::Posted;
using test::Sent;

// Window procedures get no pointer to the fixture, so they reach the running test's trace through
// this. It is null outside a test, and they then note nothing.
MessageTrace* g_trace = nullptr;
std::string g_narrowText;
std::wstring g_wideText;
WNDPROC g_foreignPrevious = nullptr;

// Leaves out the many messages the system sends during creation, sizing and activation, whose
// number and order the tests could not state. What remains is our own messages and the ones that
// end a window.
bool Traced(UINT message)
{
    return message >= WM_USER || message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY;
}

// The window's own procedure: answers our test messages with 1000 + wParam.
LRESULT CALLBACK OriginalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Traced(message) && g_trace)
        g_trace->Note("original", message, wParam);
    // The class is registered through the ANSI call, so lParam is narrow text here whichever way
    // the sender passed it. The message still goes on to the default procedure.
    if (message == WM_SETTEXT)
        g_narrowText = reinterpret_cast<const char*>(lParam);
    // The base tells who answered: 1000 here, 2000 in the subclass handler. Sending kAnswer with 3
    // gives 1003 from this procedure and 2003 from the subclass.
    if (message >= WM_USER)
        return 1000 + wParam;
    // Run through the trace, so that messages the default procedure sends while it works are noted
    // with kDefWinProc. Without a trace it is called directly.
    const auto defaultProc = [&] { return ::DefWindowProcA(hwnd, message, wParam, lParam); };
    return g_trace ? g_trace->CallDefault(defaultProc) : defaultProc();
}

// Notes nothing in the trace; it only keeps the text, so that the Unicode test can see whether
// characters were lost on the way down the chain.
LRESULT CALLBACK OriginalProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        g_wideText = reinterpret_cast<const wchar_t*>(lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// Someone else's subclass, installed the classic way.
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Traced(message) && g_trace)
        g_trace->Note("foreign", message, wParam);
    // CallWindowProcA and not a direct call: what SetWindowLongPtrA returned may be a handle that
    // stands for a procedure and not its address.
    return ::CallWindowProcA(g_foreignPrevious, hwnd, message, wParam, lParam);
}

// A subclass that notes each mapped message under its own name, so two of them on one window can
// be told apart. The trace is held by reference and has to outlive the object, because even the
// destructor writes to it.
class CProbeSubclass : public winlib::SubclassImpl<CProbeSubclass> {
public:
    // With answers set to false, kAnswer is noted but passed on. The chain tests use this for the
    // upper subclass, so that the message travels down to whoever lies below.
    CProbeSubclass(MessageTrace& trace, std::string name, bool answers = true)
        : m_trace(trace), m_name(std::move(name)), m_bAnswers(answers)
    {
    }
    ~CProbeSubclass() override { ++m_trace.deletions; }

    static const winlib::MessageTable<CProbeSubclass>& MessageMap()
    {
        // The two end-of-window messages are mapped to a handler that declines them: the subclass
        // notes them, and the window's own procedure still gets them.
        static const winlib::MessageEntry<CProbeSubclass> entries[] = {
            {kAnswer, &CProbeSubclass::OnAnswer},
            {kAfterOriginal, &CProbeSubclass::OnAfterOriginal},
            {kDecline, &CProbeSubclass::OnDecline},
            {kThrow, &CProbeSubclass::OnThrow},
            {WM_DESTROY, &CProbeSubclass::OnDecline},
            {WM_NCDESTROY, &CProbeSubclass::OnDecline},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

protected:
    // Counts calls as well as keeping the window, so that a test can tell a missing call, or a
    // second one, from the single call it expects.
    void OnFinalMessage(HWND hwnd) override
    {
        ++m_trace.finalMessages;
        m_trace.finalHwnd = hwnd;
    }

private:
    LRESULT OnAnswer(UINT message, WPARAM wParam, LPARAM, bool& handled)
    {
        m_trace.Note(m_name, message, wParam);
        // Handlers that leave this flag alone have their result used, as OnAfterOriginal shows, so
        // declining always takes an explicit false.
        handled = m_bAnswers;
        return 2000 + wParam;
    }
    LRESULT OnAfterOriginal(UINT message, WPARAM wParam, LPARAM lParam, bool&)
    {
        m_trace.Note(m_name, message, wParam);
        // Passes the message down before answering, which puts our note ahead of the original's.
        // The added 1 proves that our result is the one returned: wParam 4 gives 1004 below and
        // 1005 to the sender.
        return DefaultProc(message, wParam, lParam) + 1;
    }
    LRESULT OnDecline(UINT message, WPARAM wParam, LPARAM, bool& handled)
    {
        m_trace.Note(m_name, message, wParam);
        handled = false;
        return 0;
    }
    LRESULT OnThrow(UINT message, WPARAM wParam, LPARAM, bool&)
    {
        m_trace.Note(m_name, message, wParam);
        // The exception must not reach the sender. The test expects it to count as declining:
        // wParam 6 is answered with 1006 by the procedure below.
        throw std::runtime_error("handler failed");
    }

    MessageTrace& m_trace;
    std::string m_name;
    bool m_bAnswers;
};

// Meant for ANSI windows. For a Unicode one the A call may return a conversion handle in place of
// the address, so that test asks GetWindowLongPtrW.
WNDPROC ProcOf(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
}

// Registers both window classes once for the suite, while each test gets its own trace and at most
// one remembered window. A test that destroys the window itself sets m_hwnd to null, or TearDown
// would destroy a handle that is no longer its own.
class WindowSubclassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA plain = {};
        plain.lpfnWndProc = &OriginalProc;
        plain.hInstance = ::GetModuleHandleA(nullptr);
        plain.lpszClassName = "winlibTestPlainWindow";
        ASSERT_NE(::RegisterClassA(&plain), 0);
        WNDCLASSW wide = {};
        wide.lpfnWndProc = &OriginalProcW;
        wide.hInstance = ::GetModuleHandleA(nullptr);
        wide.lpszClassName = L"winlibTestWideWindow";
        ASSERT_NE(::RegisterClassW(&wide), 0);
    }
    static void TearDownTestSuite()
    {
        ::UnregisterClassA("winlibTestPlainWindow", ::GetModuleHandleA(nullptr));
        ::UnregisterClassW(L"winlibTestWideWindow", ::GetModuleHandleA(nullptr));
    }

    void SetUp() override { g_trace = &m_trace; }
    void TearDown() override
    {
        // Goes first, while g_trace still points to a live trace: destroying the window sends
        // messages that OriginalProc notes.
        if (m_hwnd)
            ::DestroyWindow(m_hwnd);
        g_trace = nullptr;
    }

    // Remembers just the latest window, so a test that needs a second one has to destroy the first
    // and clear m_hwnd before calling this again.
    HWND CreatePlainWindow()
    {
        m_hwnd = ::CreateWindowExA(0, "winlibTestPlainWindow", "plain", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        return m_hwnd;
    }

    // There is one saved previous procedure, so this may be done once per window. A second time
    // would save ForeignProc itself as the previous one, and it would then call itself without
    // end.
    void InstallForeignSubclass(HWND hwnd)
    {
        g_foreignPrevious = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
        ASSERT_NE(g_foreignPrevious, nullptr);
    }

    MessageTrace m_trace;
    HWND m_hwnd = nullptr;
};

TEST_F(WindowSubclassTest, HandledMessagesStopAndTheRestReachThePreviousProcedure)
{
    const HWND hwnd = CreatePlainWindow();
    ASSERT_NE(hwnd, nullptr);
    CProbeSubclass subclass(m_trace, "subclass");
    ASSERT_TRUE(subclass.Subclass(hwnd));
    EXPECT_EQ(subclass.Handle(), hwnd);
    EXPECT_FALSE(subclass.IsWide());
    EXPECT_FALSE(subclass.Subclass(hwnd)) << "one window per object";

    // The answers follow from the bases: 2000 + 3 when the subclass handles it, 1000 + 4 + 1 when
    // it adds to the original's answer, and plain 1000 + wParam when it declines, throws or has no
    // entry.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
        std::vector<MessageNote> sequence;
    } cases[] = {
        {"handled", kAnswer, 3, 2003, {Sent("subclass", kAnswer, 3)}},
        {"original first, then ours", kAfterOriginal, 4, 1005,
         {Sent("subclass", kAfterOriginal, 4), Sent("original", kAfterOriginal, 4)}},
        {"declined", kDecline, 5, 1005, {Sent("subclass", kDecline, 5), Sent("original", kDecline, 5)}},
        {"handler throws", kThrow, 6, 1006, {Sent("subclass", kThrow, 6), Sent("original", kThrow, 6)}},
        {"not in the map", kUnmapped, 7, 1007, {Sent("original", kUnmapped, 7)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(::SendMessageA(hwnd, c.message, c.wParam, 0), c.expected);
        // Each row lists only its own messages, so the trace has to be empty again after every
        // check.
        EXPECT_TRUE(m_trace.Check(c.sequence));
    }

    // Posted messages wait in the queue until PumpMessages dispatches them. They take the same way
    // through the chain, but have to be noted as posted.
    ASSERT_TRUE(::PostMessageA(hwnd, kAnswer, 8, 0));
    ASSERT_TRUE(::PostMessageA(hwnd, kUnmapped, 9, 0));
    test::PumpMessages();
    EXPECT_TRUE(m_trace.Check({Posted("subclass", kAnswer, 8), Posted("original", kUnmapped, 9)}));

    ::SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("narrow title"));
    EXPECT_EQ(g_narrowText, "narrow title");

    EXPECT_TRUE(subclass.Unsubclass());
    // With nothing installed above it, the subclass can put back exactly the procedure it found.
    // From then on kAnswer with 10 gives 1010, not 2010.
    EXPECT_EQ(ProcOf(hwnd), &OriginalProc);
    EXPECT_EQ(subclass.Handle(), nullptr);
    EXPECT_FALSE(subclass.Unsubclass());
    EXPECT_EQ(::SendMessageA(hwnd, kAnswer, 10, 0), 1010);
    EXPECT_TRUE(m_trace.Check({Sent("original", kAnswer, 10)}));
    EXPECT_EQ(m_trace.finalMessages, 0) << "leaving early is not the window's last message";
}

TEST_F(WindowSubclassTest, DeletesItselfAfterTheWindowsLastMessage)
{
    const HWND hwnd = CreatePlainWindow();
    ASSERT_NE(hwnd, nullptr);
    auto subclass = std::make_unique<CProbeSubclass>(m_trace, "subclass");
    ASSERT_TRUE(subclass->Subclass(hwnd));
    // The window owns the object from here on. The returned pointer is only compared with null, as
    // the object is gone once DestroyWindow returns.
    ASSERT_NE(winlib::ReleaseToWindow(std::move(subclass)), nullptr);

    ASSERT_TRUE(::DestroyWindow(hwnd));
    m_hwnd = nullptr;
    // The subclass notes each message before the original does, and no entry has kDefWinProc:
    // DestroyWindow is called by the test, not from inside the default procedure.
    EXPECT_TRUE(m_trace.Check({
        Sent("subclass", WM_DESTROY),
        Sent("original", WM_DESTROY),
        Sent("subclass", WM_NCDESTROY),
        Sent("original", WM_NCDESTROY),
    }));
    EXPECT_EQ(m_trace.finalMessages, 1);
    EXPECT_EQ(m_trace.finalHwnd, hwnd);
    // Already 1 when DestroyWindow returns, so the deletion happens inside that call and needs no
    // message pump.
    EXPECT_EQ(m_trace.deletions, 1);
}

// Closed by the user: the window's own default procedure destroys it, and the last messages
// it sends back still pass the subclass first.
TEST_F(WindowSubclassTest, SeesTheLastMessagesTheDefaultProcedureSends)
{
    const HWND hwnd = CreatePlainWindow();
    ASSERT_NE(hwnd, nullptr);
    auto subclass = std::make_unique<CProbeSubclass>(m_trace, "subclass");
    ASSERT_TRUE(subclass->Subclass(hwnd));
    ASSERT_NE(winlib::ReleaseToWindow(std::move(subclass)), nullptr);

    ::SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    m_hwnd = nullptr;
    // WM_CLOSE is not in the subclass's map, so only the original notes it. The other four come
    // from inside the default handling of WM_CLOSE. WM_NCDESTROY still has the flag although the
    // nested default call for WM_DESTROY has returned by then, because the outer one is still
    // running.
    EXPECT_TRUE(m_trace.Check({
        Sent("original", WM_CLOSE),
        {"subclass", WM_DESTROY, kSent | kDefWinProc},
        {"original", WM_DESTROY, kSent | kDefWinProc},
        {"subclass", WM_NCDESTROY, kSent | kDefWinProc},
        {"original", WM_NCDESTROY, kSent | kDefWinProc},
    }));
    EXPECT_EQ(m_trace.finalMessages, 1);
    EXPECT_EQ(m_trace.deletions, 1);
}

TEST_F(WindowSubclassTest, MessagesTravelOursAndForeignSubclassesInOrder)
{
    const HWND hwnd = CreatePlainWindow();
    ASSERT_NE(hwnd, nullptr);
    // Installed from the bottom up: the last one installed sees a message first. That makes the
    // order upper, foreign, lower, original.
    auto lower = std::make_unique<CProbeSubclass>(m_trace, "lower");
    ASSERT_TRUE(lower->Subclass(hwnd));
    InstallForeignSubclass(hwnd);
    auto upper = std::make_unique<CProbeSubclass>(m_trace, "upper", false);
    ASSERT_TRUE(upper->Subclass(hwnd));

    // In the first row upper passes the message on and lower answers 2000 + 1, so the original
    // never sees it. In the last row our two stay silent, since only mapped messages reach a
    // handler that notes them.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
        std::vector<MessageNote> sequence;
    } cases[] = {
        {"answered below the foreign procedure", kAnswer, 1, 2001,
         {Sent("upper", kAnswer, 1), Sent("foreign", kAnswer, 1), Sent("lower", kAnswer, 1)}},
        {"declined by both", kDecline, 2, 1002,
         {Sent("upper", kDecline, 2), Sent("foreign", kDecline, 2), Sent("lower", kDecline, 2),
          Sent("original", kDecline, 2)}},
        {"in no map", kUnmapped, 3, 1003, {Sent("foreign", kUnmapped, 3), Sent("original", kUnmapped, 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(::SendMessageA(hwnd, c.message, c.wParam, 0), c.expected);
        EXPECT_TRUE(m_trace.Check(c.sequence));
    }

    // Both go with the window, each after its own last message, lowest first.
    ASSERT_NE(winlib::ReleaseToWindow(std::move(lower)), nullptr);
    ASSERT_NE(winlib::ReleaseToWindow(std::move(upper)), nullptr);
    ASSERT_TRUE(::DestroyWindow(hwnd));
    m_hwnd = nullptr;
    std::vector<MessageNote> lastMessages;
    // Take empties the trace and returns everything, WM_DESTROY included. Only the WM_NCDESTROY
    // notes are kept, because their order is what decides when each object may go.
    for (const MessageNote& seen : m_trace.Take()) {
        if (seen.message == WM_NCDESTROY)
            lastMessages.push_back(seen);
    }
    EXPECT_TRUE(test::MatchesSequence(lastMessages, {
                                                        Sent("upper", WM_NCDESTROY),
                                                        Sent("foreign", WM_NCDESTROY),
                                                        Sent("lower", WM_NCDESTROY),
                                                        Sent("original", WM_NCDESTROY),
                                                    }));
    // One final call and one deletion for each of our two objects; the foreign procedure has no
    // object to count.
    EXPECT_EQ(m_trace.finalMessages, 2);
    EXPECT_EQ(m_trace.deletions, 2);
}

TEST_F(WindowSubclassTest, LeavingEarlyKeepsTheRestOfTheChainWorking)
{
    // Ours directly on ours: the upper one takes over the lower one's previous procedure,
    // so that removing the upper one then restores the window's own procedure.
    {
        const HWND hwnd = CreatePlainWindow();
        ASSERT_NE(hwnd, nullptr);
        auto lower = std::make_unique<CProbeSubclass>(m_trace, "lower");
        CProbeSubclass upper(m_trace, "upper", false);
        ASSERT_TRUE(lower->Subclass(hwnd));
        ASSERT_TRUE(upper.Subclass(hwnd));
        // Destroys the lower object while upper is still installed. If upper went on calling into
        // it, the next message would reach a deleted object.
        lower.reset();
        // Upper declines and nothing of lower is left, so the original answers 1000 + 1 and not
        // 2001.
        EXPECT_EQ(::SendMessageA(hwnd, kAnswer, 1, 0), 1001);
        EXPECT_TRUE(m_trace.Check({Sent("upper", kAnswer, 1), Sent("original", kAnswer, 1)}));
        EXPECT_TRUE(upper.Unsubclass());
        EXPECT_EQ(ProcOf(hwnd), &OriginalProc);
        ::DestroyWindow(hwnd);
        m_hwnd = nullptr;
        // Drops what the original noted while the window was destroyed, which would otherwise show
        // up in the first check of the next block.
        m_trace.Take();
    }
    // A foreign procedure above ours: ours cannot be taken out of the chain, it stays behind
    // as a pass-through while the object goes.
    {
        const HWND hwnd = CreatePlainWindow();
        ASSERT_NE(hwnd, nullptr);
        auto lower = std::make_unique<CProbeSubclass>(m_trace, "lower");
        ASSERT_TRUE(lower->Subclass(hwnd));
        InstallForeignSubclass(hwnd);
        CProbeSubclass upper(m_trace, "upper", false);
        ASSERT_TRUE(upper.Subclass(hwnd));
        // Succeeds although the procedure stays installed: the foreign one has saved it as its
        // previous procedure and will go on calling it.
        EXPECT_TRUE(lower->Unsubclass());
        lower.reset();
        // The message passes through lower's leftover procedure without a note, and the original
        // answers 1000 + 2.
        EXPECT_EQ(::SendMessageA(hwnd, kAnswer, 2, 0), 1002);
        EXPECT_TRUE(
            m_trace.Check({Sent("upper", kAnswer, 2), Sent("foreign", kAnswer, 2), Sent("original", kAnswer, 2)}));
        EXPECT_TRUE(upper.Unsubclass());
        // Upper puts back what it found, which is the foreign procedure and not the window's own.
        // The foreign subclass therefore keeps working, as the next message shows.
        EXPECT_EQ(ProcOf(hwnd), &ForeignProc);
        EXPECT_EQ(::SendMessageA(hwnd, kAnswer, 3, 0), 1003);
        EXPECT_TRUE(m_trace.Check({Sent("foreign", kAnswer, 3), Sent("original", kAnswer, 3)}));
    }
}

TEST_F(WindowSubclassTest, AUnicodeWindowKeepsItsWideText)
{
    const HWND hwnd = ::CreateWindowExW(0, L"winlibTestWideWindow", L"wide", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                        nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    m_hwnd = hwnd;
    CProbeSubclass subclass(m_trace, "subclass");
    ASSERT_TRUE(subclass.Subclass(hwnd));
    EXPECT_TRUE(subclass.IsWide());

    const wchar_t* const text = L"\x4E2D\x6587 \x0436 title"; // outside the system code page
    ::SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    // Had the subclass been installed through the ANSI call, the system would have converted the
    // text to the code page and back, and these characters would be lost.
    EXPECT_EQ(g_wideText, text);
    ::SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("narrow"));
    // The opposite direction: the system widens text sent with SendMessageA before a Unicode
    // window procedure sees it.
    EXPECT_EQ(g_wideText, L"narrow");

    EXPECT_EQ(::SendMessageW(hwnd, kAnswer, 4, 0), 2004);
    EXPECT_TRUE(subclass.Unsubclass());
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)), &OriginalProcW);
}

TEST_F(WindowSubclassTest, RefusesAWindowOfAnotherThread)
{
    g_trace = nullptr; // the other thread's window must not write into this thread's trace
    HWND foreignThreadWindow = nullptr;
    // Two manual-reset events keep the threads in step: created tells that the window handle has
    // been written, done lets the owner destroy the window after the checks.
    const HANDLE created = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // A window belongs to the thread that creates it, and only that thread can destroy it. The
    // owner waits without pumping messages, so sending its window a message from this thread would
    // block both.
    std::thread owner([&] {
        foreignThreadWindow = ::CreateWindowExA(0, "winlibTestPlainWindow", "other", WS_OVERLAPPEDWINDOW, 0, 0,
                                                100, 100, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SetEvent(created);
        ::WaitForSingleObject(done, INFINITE);
        ::DestroyWindow(foreignThreadWindow);
    });
    ::WaitForSingleObject(created, INFINITE);
    ASSERT_NE(foreignThreadWindow, nullptr);
    CProbeSubclass subclass(m_trace, "subclass");
    EXPECT_FALSE(subclass.Subclass(foreignThreadWindow));
    EXPECT_EQ(ProcOf(foreignThreadWindow), &OriginalProc);
    ::SetEvent(done);
    // The thread uses done and the captured variables, so it has to end before the events are
    // closed and the locals go.
    owner.join();
    ::CloseHandle(created);
    ::CloseHandle(done);
}

} // namespace
