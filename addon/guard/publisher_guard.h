// The publisher guard's watch over one browser "Security Warning": software from a publisher
// on the never-trust list is refused at once, logged and counted; one on the don't-ask list
// is left to the browser's dialog; for any other the guard's own warning comes first, and
// its answer goes on to the browser's dialog. Two questions then wait on the browser's own
// Yes and No, unless the warning settled them.
#pragma once

#include "dialogs/dialog_guard.h"

#include <windows.h>

#include <memory>
#include <string>

class CPublisherGuard : public GuardedDialog {
public:
    // The dialog factory the host registers: a watch when the dialog is the browser's
    // security warning, the guard is on and the band lets it act; the dialog is then taken
    // out of the topmost layer, and a never-trusted publisher refused.
    static std::unique_ptr<GuardedDialog> Watch(HWND dialog, HWND band);

    CPublisherGuard(HWND dialog, HWND band, std::string publisher, std::string program);

    bool WantsRecheck() const override { return m_bWantsRecheck; }
    void RecheckDue() override;
    bool FilterCommand(WORD command) override;

private:
    void Start();
    void WarnOfPublisher(const std::string& page, const std::string& download);
    // The browser's dialog answered No, the suppression recorded and the sound played.
    void Refuse(const std::string& page);

    const HWND m_hWndDialog;
    const HWND m_hWndBand;
    const std::string m_strPublisher;
    const std::string m_strProgram;
    bool m_bWantsRecheck = false;
    bool m_bAskTrust = false;      // the browser's Yes asks 33016 first
    bool m_bAskNeverTrust = false; // the browser's No asks 33017 first
};
