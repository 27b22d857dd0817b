// The band behind a toolbar under test: it answers the toolbar's questions and writes down
// what the toolbar passes on to it.
#pragma once

#include "host/toolbar_owner.h"

#include <vector>

namespace test {

class RecordingToolbarOwner : public ToolbarOwner {
public:
    std::string PageAddress() const override { return "http://page.example/"; }
    int PageStatus() const override { return 0; }
    IInternetSecurityManager* SecurityManager() const override { return nullptr; }
    void OpenInNewWindow(const std::string&, const SIZE*, bool) override {}
    void ShowLastPopup(const std::string&, DWORD) override {}
    void BandInfoChanged() override { ++bandInfoChanges; }
    void RefreshFlashEnabled() override {}
    void RefreshWarnings() override {}
    void WarningDialogSeen(bool) override {}
    LRESULT AnswerToolbar(WPARAM, LPARAM code, bool& handled) override
    {
        passedOn.push_back(code);
        handled = code == 33;
        return 0;
    }

    std::vector<LPARAM> passedOn;
    int bandInfoChanges = 0;
};

} // namespace test
