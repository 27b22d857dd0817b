// The band behind a toolbar under test: it answers the toolbar's questions and writes down
// what the toolbar passes on to it.
#pragma once

#include "host/toolbar_owner.h"

#include <vector>

namespace test {

// The toolbar calls back into this object, so the tests declare it before the toolbar and it is
// destroyed after it.
class RecordingToolbarOwner : public ToolbarOwner {
public:
    std::string PageAddress() const override { return "http://page.example/"; }
    int PageStatus() const override { return 0; }
    PageStatusFacts PageStatusNow() const override { return {}; }
    IInternetSecurityManager* SecurityManager() const override { return nullptr; }
    void OpenInNewWindow(const std::string&, const SIZE*, bool) override {}
    void ShowLastPopup(const std::string&, DWORD) override {}
    void BandInfoChanged() override { ++bandInfoChanges; }
    void RefreshPage() override { ++pageRefreshes; }
    void RefreshFlashEnabled() override {}
    void RefreshWarnings() override {}
    void ScanAllFrames(bool) override {}
    void CheckPageAds() override {}
    void RebuildTrackers(bool) override {}
    void PlayAllFlash() override {}
    void StopAllAnimations() override {}
    void WarningDialogSeen(bool) override {}
    void ViewSourceOfFrames(const ViewSourceChoices&) override {}
    // Each code is recorded before the answer is chosen. Only 33 is reported as handled; the
    // result is 0 either way, so handled alone tells the two cases apart.
    LRESULT AnswerToolbar(WPARAM, LPARAM code, bool& handled) override
    {
        passedOn.push_back(code);
        handled = code == 33;
        return 0;
    }

    // Codes in order of arrival, repeats included. Nothing here clears the list, so a reused owner
    // still shows the earlier codes.
    std::vector<LPARAM> passedOn;
    int bandInfoChanges = 0;
    int pageRefreshes = 0;
};

} // namespace test
