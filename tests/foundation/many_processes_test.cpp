// Copies of this test program run as other browser processes at the same moment (see
// peer_children.h for what each plays).
#include "browser_frame.h"
#include "foundation/notify.h"
#include "support/child_process.h"
#include "support/recording_window.h"
#include "support/window_thread.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Children = std::vector<std::unique_ptr<test::ChildProcess>>;

Children Start(int count, const std::string& arguments)
{
    Children children;
    for (int i = 0; i < count; ++i) {
        children.push_back(std::make_unique<test::ChildProcess>(arguments));
        EXPECT_TRUE(children.back()->Started()) << arguments;
    }
    return children;
}

// A bound that only a real hang reaches: every wait of the code under test is a few
// seconds at most.
constexpr DWORD kHangLimitMs = 120000;

// Waits for every child within one bound in all; each one's exit code, -1 for one still
// running at the end.
std::vector<DWORD> ExitCodes(const Children& children)
{
    const DWORD start = ::GetTickCount();
    std::vector<DWORD> codes;
    for (const auto& child : children) {
        const DWORD elapsed = ::GetTickCount() - start;
        codes.push_back(child->Wait(elapsed < kHangLimitMs ? kHangLimitMs - elapsed : 1));
    }
    return codes;
}

// One browser hangs with its toolbar on screen while three others tell every copy of the
// add-on each code in turn: each of them gets through, and a healthy toolbar hears all.
TEST(ManyProcesses, AToolbarThatNeverAnswersHoldsUpNoSender)
{
    test::ClearReceived();
    const winlib::KernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, "FoundationTestsHungReady"));
    const winlib::KernelHandle go(::CreateEventA(nullptr, TRUE, FALSE, "FoundationTestsNotifyGo"));
    ASSERT_TRUE(ready && go);
    test::ChildProcess hung("--child hung-toolbar FoundationTestsHungReady");
    ASSERT_TRUE(hung.Started());
    ASSERT_TRUE(test::WaitServingMessages(ready.get(), 60000));
    const test::WindowThread healthy(CreateBrowserFrame);

    constexpr int kSenders = 3;
    const Children senders = Start(kSenders, "--child notify-codes FoundationTestsNotifyGo");
    ::SetEvent(go.get());
    EXPECT_EQ(ExitCodes(senders), std::vector<DWORD>(kSenders, 0)) << "a sender did not return";
    hung.Kill();

    std::map<LPARAM, int> heard;
    for (const test::Received& received : test::ReceivedBy(ToolbarOf(healthy.window()), NotifyMsg()))
        ++heard[received.lParam];
    const std::map<LPARAM, int> expected{{1, kSenders}, {2, kSenders}, {3, kSenders},
                                         {4, kSenders}, {5, kSenders}, {6, kSenders}};
    EXPECT_EQ(heard, expected);
    test::ClearReceived();
}

// The hooks inject the DLL into the threads of unrelated programs, which load and free it
// at any moment: twenty threads of four processes doing so at once finish every load.
TEST(ManyProcesses, TheDllLoadsAndUnloadsInTwentyThreadsOfFourProcessesAtOnce)
{
    const winlib::KernelHandle go(::CreateEventA(nullptr, TRUE, FALSE, "FoundationTestsLoadGo"));
    ASSERT_TRUE(go);
    const Children loaders = Start(4, "--child load-dll 5 20 FoundationTestsLoadGo");
    ::SetEvent(go.get());
    EXPECT_EQ(ExitCodes(loaders), std::vector<DWORD>(loaders.size(), 0))
        << "a loading process hung (-1, 3) or could not load the DLL (4)";
}

} // namespace
