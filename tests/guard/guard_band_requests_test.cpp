#include "guard/guard_band_requests.h"

#include "foundation/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DownloadCandidate Candidate(const char* download, const char* page)
{
    return DownloadCandidate{"clsid:1", download, page};
}

TEST(ChooseDownload, FirstWithAnAddressElseFirstElseUnknown)
{
    struct Case {
        std::vector<DownloadCandidate> candidates;
        const char* page;
        const char* download;
    };
    const Case cases[] = {
        {{}, "Unknown", ""},
        {{Candidate("", "http://a/")}, "http://a/", ""},
        {{Candidate("", "http://a/"), Candidate("http://b/x.cab", "http://b/")}, "http://b/", "http://b/x.cab"},
        {{Candidate("http://a/x.cab", "http://a/"), Candidate("http://b/y.cab", "http://b/")}, "http://a/",
         "http://a/x.cab"},
    };
    for (const Case& c : cases) {
        const ChosenDownload chosen = ChooseDownload(c.candidates);
        EXPECT_EQ(chosen.page, c.page);
        EXPECT_EQ(chosen.download, c.download);
    }
}

// A band window as the guard sees it: it answers the candidate and help page requests
// through the lookups the band uses, and counts the parameters that named nothing.
struct FakeBand {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != NotifyMsg())
            return ::DefWindowProcA(window, message, wParam, lParam);
        if (lParam == kNotifyDownloadCandidates) {
            DownloadCandidates* list = DownloadCandidatesOf(wParam);
            if (!list)
                return ++refused, 0;
            list->records.push_back(Candidate("http://a/x.cab", "http://a/"));
            return 1;
        }
        if (lParam == kNotifyOpenHelpPage) {
            const std::string* address = HelpPageAddressOf(wParam);
            if (!address)
                return ++refused, 0;
            opened = *address;
            return 1;
        }
        return 0;
    }
    static inline int refused = 0;
    static inline std::string opened;
};

TEST(GuardBandRequests, TheBandReadsOnlyWhatTheGuardHasOut)
{
    RegisterAddonMessages();
    WNDCLASSA type{};
    type.lpfnWndProc = FakeBand::Proc;
    type.lpszClassName = "GuardFakeBand";
    ::RegisterClassA(&type);
    const HWND band = ::CreateWindowExA(0, "GuardFakeBand", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(band, nullptr);

    const std::vector<DownloadCandidate> candidates = AskDownloadCandidates(band);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].download, "http://a/x.cab");
    EXPECT_TRUE(OpenHelpPage(band, "http://maker/help"));
    EXPECT_EQ(FakeBand::opened, "http://maker/help");
    EXPECT_EQ(FakeBand::refused, 0);

    // Any other number, a string or a list no request has out any more, names nothing.
    std::string stray = "http://elsewhere/";
    DownloadCandidates gone;
    for (const WPARAM bogus : {WPARAM{0}, WPARAM{0x1234}, reinterpret_cast<WPARAM>(&stray), reinterpret_cast<WPARAM>(&gone)}) {
        EXPECT_EQ(::SendMessageA(band, NotifyMsg(), bogus, kNotifyDownloadCandidates), 0);
        EXPECT_EQ(::SendMessageA(band, NotifyMsg(), bogus, kNotifyOpenHelpPage), 0);
    }
    EXPECT_EQ(FakeBand::refused, 8);
    EXPECT_TRUE(gone.records.empty());
    ::DestroyWindow(band);
}

} // namespace
