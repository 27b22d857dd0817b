// The settings a level's switches stand for, where they live: the Internet zone's policies,
// the browser's display options and the add-on's own flags (which the in-page suppression
// obeys). Nothing is kept here; every read and write goes to where the setting lives, so
// every process sees every other's changes.
#pragma once

#include "levels/ic_browser_settings.h"

class CICPresentSettings : public CICBrowserSettings {
public:
    SwitchState ReadSwitch(LevelSwitch id) override;
    void WriteSwitch(LevelSwitch id, SwitchState state) override;
    bool IsBrowser6OrLater() const override;
};
