/*
 * Checks that a check window keeps a band alive while its browser window closes, and lets it go in
 * time. The tests hand a band to a check window under a plain static frame, then send it messages
 * or destroy the frame. The band's life is read from the shared count of band instances, compared
 * with a count taken beforehand. Dialog decisions come back through a callback into one global
 * list, which is cleared at each creation.
 */
#include "support/clean_lists.h"
#include "support/message_pump.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/shared_state.h"
#include "foundation/window_finding.h"
#include "host/band.h"
#include "host/sp_check_window.h"
#include "winlib/com_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

// The dialog decisions the check window passed on, by their request parameter.
std::vector<WPARAM> g_decisions;

// As the band hands itself to the check window of its closing browser window.
bool CreateCheckWindow(CAdwardenBand& band, HWND browserWindow)
{
    g_decisions.clear();
    // Answers 1 because questions the window does not pass on get 0, so a test can tell from the
    // result alone that the callback ran.
    const auto decide = [](WPARAM request) -> LRESULT {
        g_decisions.push_back(request);
        return 1;
    };
    // The capture refers to the band itself, not to this function's parameter, so the callback may
    // run after the return for as long as the band lives.
    return CSPCheckWindow::CreateFor(static_cast<IDeskBand*>(&band), [&band] { band.DeferredTeardown(); }, decide,
                                     browserWindow);
}

class CheckWindow : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        CleanListsTest::SetUp();
        m_frame = ::CreateWindowExA(0, "STATIC", "closing browser", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // A test may have destroyed the frame already.
        if (::IsWindow(m_frame))
            ::DestroyWindow(m_frame);
        CleanListsTest::TearDown();
    }
    static DWORD Bands() { return GetSharedState().nBandInstances; }
    // Looked up afresh on each call, so it gives null once the window is gone.
    HWND CheckWindowOf() const { return ::FindWindowExA(m_frame, nullptr, names::kCheckWindowClass, nullptr); }

    // A band whose only remaining reference is its check window's.
    void HandBandToCheckWindow()
    {
        auto band = winlib::MakeComObject<CAdwardenBand>();
        // A failed assertion leaves only this helper, not the test that called it; the tests that
        // go on to use the window check for it themselves.
        ASSERT_TRUE(band);
        ASSERT_TRUE(CreateCheckWindow(*band, m_frame));
        m_nBandsWithIt = Bands();
    }

    HWND m_frame = nullptr;
    DWORD m_nBandsWithIt = 0;
};

TEST_F(CheckWindow, KeepsTheBandUntilThePageIsGoneAndIsFoundInPlaceOfTheToolbar)
{
    const DWORD before = Bands();
    HandBandToCheckWindow();
    EXPECT_EQ(m_nBandsWithIt, before + 1) << "the band lives on";
    ASSERT_NE(CheckWindowOf(), nullptr);
    EXPECT_EQ(FindToolbar(m_frame), CheckWindowOf()) << "dialogs of the closing page still find a band";

    ::SendMessageA(CheckWindowOf(), NotifyMsg(), 0, kNotifyPageGone);
    EXPECT_EQ(Bands(), before) << "the page is gone: the band is let go";
    // The band is released by the time the send returns, but the window may need further messages
    // to close. Pumping stops as soon as the lookup gives null, or after 2 seconds.
    test::PumpUntil([&] { return CheckWindowOf() == nullptr; }, 2s);
    EXPECT_EQ(CheckWindowOf(), nullptr) << "and the check window closes itself";
}

// The closing page's dialogs are judged by the band; every other question, the useless
// warning's among them, gets 0, so such a dialog stays and a latest item is freed by its sender.
TEST_F(CheckWindow, AnswersDialogDecisionsAndNothingElse)
{
    HandBandToCheckWindow();
    const HWND check = CheckWindowOf();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(::SendMessageA(check, NotifyMsg(), 1234, kNotifyDialogDecision), 1);
    EXPECT_EQ(g_decisions, std::vector<WPARAM>{1234});
    for (const LPARAM code : {kNotifyUselessWarningAsk, kNotifyUselessWarningFound, kNotifyUselessWarningClosed,
                              kNotifyPopupSuppressed, kNotifyGetPageAddress})
        EXPECT_EQ(::SendMessageA(check, NotifyMsg(), 0, code), 0) << code;
    // Still the one entry from request 1234: none of the codes in the loop reached the callback.
    EXPECT_EQ(g_decisions.size(), 1u);
    ::SendMessageA(check, NotifyMsg(), 0, kNotifyPageGone);
    // The same code got 1 above; after the page-gone message it gets 0.
    EXPECT_EQ(::SendMessageA(check, NotifyMsg(), 99, kNotifyDialogDecision), 0) << "the band is gone";
}

TEST_F(CheckWindow, LetsTheBandGoWhenTheBrowserWindowIsDestroyed)
{
    const DWORD before = Bands();
    HandBandToCheckWindow();
    ::DestroyWindow(m_frame);
    // No pumping is needed, because destroying a window destroys its children before the call
    // returns.
    EXPECT_EQ(Bands(), before);
}

TEST_F(CheckWindow, IsNotMadeWithoutABrowserWindow)
{
    const DWORD before = Bands();
    {
        // The inner block drops the local reference before the count is taken, so a reference kept
        // by the refused creation would show as before + 1.
        auto band = winlib::MakeComObject<CAdwardenBand>();
        EXPECT_FALSE(CreateCheckWindow(*band, nullptr));
    }
    EXPECT_EQ(Bands(), before) << "no reference is left behind";
}

} // namespace
