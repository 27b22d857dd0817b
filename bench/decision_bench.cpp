// One popup decision from the browser's NewWindow2 to the verdict, through the judge that
// every browser window has, with every setting it reads. The window is a quiet page that
// the user did not touch: an Automatic popup, let through in the popup mode "allow" after
// a look at the block list, or suppressed in the popup mode "block" after a look at the allow
// list. The browser answers nothing (no page model), so the decision's
// walk of the page's frames is empty here.
#include "bench_support.h"

#include "host/new_window_judge.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "popup/lists/site_lists.h"

namespace {

class QuietWindow : public JudgedWindow {
public:
    IWebBrowser2* Browser() const noexcept override { return nullptr; }
    HWND TopParent() const noexcept override { return nullptr; }
    HWND Toolbar() const noexcept override { return nullptr; }
    unsigned Identity() const noexcept override { return 0x1234; }
    bool IsClosing() const noexcept override { return false; }
    bool IsOwnNavigation() const noexcept override { return false; }
    bool IsExemptZone(const std::string&) override { return false; }
    bool IsHiddenPopupFrame() const override { return false; }
    winlib::NarrowAddress LocationAddress() const override { return {"http://www.opener.example/page.html", true}; }
};

// The popup mode the benchmark runs in: 0 allows (the block list is looked at), 3 blocks
// (the allow list is looked at, and the popup is suppressed).
void PopupDecision(benchmark::State& state)
{
    WriteSettingDword(setting::Query.name, static_cast<DWORD>(state.range(0)));
    CreateSiteLists();
    QuietWindow window;
    const CFrameTrackers trackers(nullptr); // no page, so no tracker ever reports to a band
    CPageStatusMasks status;
    CNewWindowJudge judge(window, trackers, status);
    const winlib::NarrowAddress destination{"http://ads.example/popup.html", true};
    {
        const RegistryCallReport report(state);
        for (auto _ : state) {
            judge.OnNewWindow2();
            // Another sink has taken the request: no frame follows, so no hook is left behind.
            VARIANT_BOOL processed = VARIANT_TRUE;
            judge.Decide(destination, &processed);
        }
    }
    DestroySiteLists();
    DeleteSetting(setting::Query.name);
}
BENCHMARK(PopupDecision)->ArgName("query")->Arg(0)->Arg(3);

// Part of every suppression: the sound to play, by default a file of the Windows folder
// looked for on disk.
void SuppressedSoundLookup(benchmark::State& state)
{
    const RegistryCallReport report(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetSuppressedSoundFile(false));
}
BENCHMARK(SuppressedSoundLookup);

} // namespace
