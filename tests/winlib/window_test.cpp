/*
 * Runs real windows through the window base class and compares what their handlers note with the
 * expected sequence. The probe's map is searched entry by entry, a derived probe's map comes
 * before it, and what nobody handles gets the default procedure's answer. Every object writes to a
 * trace it does not own, which also counts final messages and deletions. The window class is
 * registered once for all tests, before the first window is created.
 */
#include "support/message_pump.h"
#include "support/message_trace.h"

#include "winlib/window.h"

#include <memory>
#include <stdexcept>

namespace {

using test::kAnswer;
using test::kDecline;
using test::kDestroySelf;
using test::kUnmapped;
using test::MessageNote;
using test::MessageTrace;
using test::Posted;
using test::Sent;

class CProbeWindow : public winlib::WindowImpl<CProbeWindow> {
public:
    explicit CProbeWindow(MessageTrace& trace, bool refuseCreation = false)
        : m_trace(trace), m_bRefuseCreation(refuseCreation)
    {
    }
    ~CProbeWindow() override { ++m_trace.deletions; }

    static const char* ClassName() { return "winlibTestProbeWindow"; }
    static const winlib::MessageTable<CProbeWindow>& MessageMap()
    {
        // A message may have several entries, tried in order until one handles it. kDecline with 6
        // is first declined and then answered with 106. WM_GETTEXTLENGTH is declined, then thrown
        // at, and so ends up with the default procedure.
        static const winlib::MessageEntry<CProbeWindow> entries[] = {
            {WM_CREATE, &CProbeWindow::OnCreate},
            {kAnswer, &CProbeWindow::OnAnswer},
            {kDecline, &CProbeWindow::OnDecline},
            {kDecline, &CProbeWindow::OnAnswer},
            {WM_GETTEXTLENGTH, &CProbeWindow::OnDecline},
            {WM_GETTEXTLENGTH, &CProbeWindow::OnThrow},
            {kDestroySelf, &CProbeWindow::OnDestroySelf},
            {WM_DESTROY, &CProbeWindow::OnDecline},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

protected:
    void OnFinalMessage(HWND hwnd) override
    {
        ++m_trace.finalMessages;
        m_trace.finalHwnd = hwnd;
        // By now the object has let go of its window, which is why the handle comes as a
        // parameter.
        EXPECT_EQ(Handle(), nullptr);
    }

    MessageTrace& m_trace;

private:
    LRESULT OnCreate(UINT message, WPARAM, LPARAM, bool&)
    {
        m_trace.Note("create", message, 0);
        EXPECT_NE(Handle(), nullptr) << "the object knows its window from WM_NCCREATE on";
        // Answering WM_CREATE with -1 makes Windows destroy the new window, and the creating call
        // returns null.
        return m_bRefuseCreation ? -1 : 0;
    }
    LRESULT OnAnswer(UINT message, WPARAM wParam, LPARAM, bool&)
    {
        m_trace.Note("answer", message, wParam);
        // The base 100 tells this answer from the derived window's, which starts at 500.
        return 100 + wParam;
    }
    LRESULT OnDecline(UINT message, WPARAM wParam, LPARAM, bool& handled)
    {
        m_trace.Note("decline", message, wParam);
        handled = false;
        return 0;
    }
    LRESULT OnThrow(UINT message, WPARAM wParam, LPARAM, bool&)
    {
        m_trace.Note("throw", message, wParam);
        throw std::runtime_error("handler failed");
    }
    LRESULT OnDestroySelf(UINT message, WPARAM wParam, LPARAM, bool&)
    {
        ::DestroyWindow(Handle());
        // Still here: the object goes once this handler has returned.
        EXPECT_EQ(m_trace.deletions, 0);
        EXPECT_EQ(Handle(), nullptr);
        m_trace.Note("destroyed itself", message, wParam);
        return 0;
    }

    bool m_bRefuseCreation;
};

// A derived window's map runs first; what it leaves goes to the base class's map.
class CDerivedProbe : public winlib::WindowImpl<CDerivedProbe, CProbeWindow> {
public:
    // Passes on just the trace, so a derived probe never refuses its creation.
    explicit CDerivedProbe(MessageTrace& trace) : WindowImpl(trace) {}

    static const winlib::MessageTable<CDerivedProbe>& MessageMap()
    {
        // Only kAnswer is listed. With 5 it gives 505 here and never reaches the base map, while
        // kDecline finds no entry and is left to the base class.
        static const winlib::MessageEntry<CDerivedProbe> entries[] = {
            {kAnswer, &CDerivedProbe::OnDerivedAnswer},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

private:
    LRESULT OnDerivedAnswer(UINT message, WPARAM wParam, LPARAM, bool&)
    {
        m_trace.Note("derived answer", message, wParam);
        return 500 + wParam;
    }
};

// A RECT holds edges, not a size: this one is 210 - 10 = 200 wide and 110 - 10 = 100 high.
const RECT kRect = {10, 10, 210, 110};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(CProbeWindow::RegisterWindowClass(), 0);
        EXPECT_EQ(CProbeWindow::RegisterWindowClass(), 0) << "the class exists already";
    }
    // Windows refuses to unregister a class that still has a window, so this also notices a window
    // left open by a test.
    static void TearDownTestSuite() { EXPECT_TRUE(CProbeWindow::UnregisterWindowClass()); }

    MessageTrace m_trace;
};

TEST_F(WindowTest, MapsRouteSentAndPostedMessagesAndTheRestGetsTheDefaultAnswer)
{
    CDerivedProbe window(m_trace);
    const HWND hwnd = window.Create(nullptr, kRect, "probe");
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(window.Handle(), hwnd);
    // The refusal must come before a second window is made: the check that follows finds a single
    // WM_CREATE.
    EXPECT_EQ(window.Create(nullptr, kRect, "again"), nullptr) << "one window per object";
    EXPECT_TRUE(m_trace.Check({Sent("create", WM_CREATE)}));

    // The title "probe" has five characters, hence the 5 for WM_GETTEXTLENGTH after one handler
    // declined and the next threw. The unmapped message leaves no note and gets the default
    // procedure's 0.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
        std::vector<MessageNote> sequence;
    } cases[] = {
        {"derived map first", kAnswer, 5, 505, {Sent("derived answer", kAnswer, 5)}},
        {"declined, next entry answers", kDecline, 6, 106, {Sent("decline", kDecline, 6), Sent("answer", kDecline, 6)}},
        // DefWindowProcA answers the length of the title.
        {"declined and thrown", WM_GETTEXTLENGTH, 0, 5,
         {Sent("decline", WM_GETTEXTLENGTH), Sent("throw", WM_GETTEXTLENGTH)}},
        {"not in any map", kUnmapped, 7, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(::SendMessageA(hwnd, c.message, c.wParam, 0), c.expected);
        EXPECT_TRUE(m_trace.Check(c.sequence));
    }

    ASSERT_TRUE(::PostMessageA(hwnd, kAnswer, 8, 0));
    // Posting only queues the message; no handler may run before the pump does.
    EXPECT_TRUE(m_trace.Empty());
    test::PumpMessages();
    EXPECT_TRUE(m_trace.Check({Posted("derived answer", kAnswer, 8)}));

    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(m_trace.Check({Sent("decline", WM_DESTROY)}));
    EXPECT_EQ(m_trace.finalMessages, 1);
    EXPECT_EQ(m_trace.finalHwnd, hwnd);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(m_trace.deletions, 0) << "only an object released to its window deletes itself";
}

TEST_F(WindowTest, AReleasedObjectDeletesItselfAfterTheLastMessage)
{
    const struct {
        const char* name;
        bool byItsOwnHandler;
    } cases[] = {{"destroyed from outside", false}, {"destroyed by its own handler", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the object, so that it is still there when the destructor counts the
        // deletion.
        MessageTrace trace;
        auto owned = std::make_unique<CProbeWindow>(trace);
        const HWND hwnd = owned->Create(nullptr, kRect);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_NE(winlib::ReleaseToWindow(std::move(owned)), nullptr);
        // In both rounds the deletion has to be over when the call returns. When the handler
        // destroys its own window, that means after the handler has ended but before SendMessageA
        // comes back.
        if (c.byItsOwnHandler)
            ::SendMessageA(hwnd, kDestroySelf, 1, 0);
        else
            ::DestroyWindow(hwnd);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(trace.deletions, 1);
        EXPECT_EQ(trace.finalMessages, 1);
        EXPECT_EQ(trace.finalHwnd, hwnd);
    }

    MessageTrace trace;
    // There is no last message to wait for, so the object is deleted at once, and null tells the
    // caller that nothing is left to use.
    EXPECT_EQ(winlib::ReleaseToWindow(std::make_unique<CProbeWindow>(trace)), nullptr);
    EXPECT_EQ(trace.deletions, 1) << "an object without a window has nothing to wait for";
}

TEST_F(WindowTest, RefusedCreationAndEarlyOwnerDestructionLeaveNoWindow)
{
    {
        CProbeWindow refusing(m_trace, true);
        EXPECT_EQ(refusing.Create(nullptr, kRect), nullptr);
        EXPECT_EQ(refusing.Handle(), nullptr);
        EXPECT_EQ(m_trace.finalMessages, 1) << "the refused window still had a last message";
    }
    HWND hwnd = nullptr;
    {
        CProbeWindow window(m_trace);
        hwnd = window.Create(nullptr, kRect);
        ASSERT_NE(hwnd, nullptr);
    }
    // The object was never released to its window, so the window's life ends with the scope. Only
    // the bare handle is left to ask about.
    EXPECT_FALSE(::IsWindow(hwnd)) << "the owner's destructor destroys a window still open";
}

} // namespace
