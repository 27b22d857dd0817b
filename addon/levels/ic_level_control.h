// Changing what is in force: a level chosen on the slider or applied from the options page,
// one switch toggled on the toolbar, the add-on disabled or enabled, and settings changed
// elsewhere flowing into the current level. Each carries the change out on the browser and
// the add-on's flags, then tells every browser window as the change needs.
#pragma once

#include "levels/ic_browser_settings.h"
#include "levels/ic_level_collection.h"
#include "levels/level_change_site.h"

class CICLevelControl {
public:
    // Both must outlive the control.
    CICLevelControl(CICLevelCollection& levels, CICBrowserSettings& settings);
    CICLevelControl(const CICLevelControl&) = delete;
    CICLevelControl& operator=(const CICLevelControl&) = delete;

    // The slider was let go on the index. While disabled nothing happens; on the current
    // level the user is asked to activate it again unless the settings still match it.
    // True when a level was applied. Ignored while the question is open.
    bool ChooseLevel(int sliderIndex, LevelChangeSite& site);
    // After the options page stored its edited levels: the level at the index is applied
    // and every toolbar rebuilds (code 19). False when there is no such level.
    bool ApplyEditedLevels(int sliderIndex, LevelChangeSite& site);
    // One click on a switch's button: refused when the administrator blocks the switch;
    // otherwise the next state is carried out, the current level takes what reads back,
    // and the change is announced.
    void ToggleSwitch(LevelSwitch id, LevelChangeSite& site);
    // Disabling gives the browser the original level's settings and keeps the present ones
    // in the saved level key; enabling applies the current level, then what was saved.
    void SetDisabled(bool disable, LevelChangeSite& site);
    // The browser's settings changed outside the add-on: the current level takes the new
    // values of the switches it does not leave alone. True when it changed.
    bool FollowOutsideChange();

private:
    bool Browser6() const { return m_settings.IsBrowser6OrLater(); }
    void Announce(bool pageRefresh, LevelChangeSite& site);
    bool Disable();
    bool Enable();

    CICLevelCollection& m_levels;
    CICBrowserSettings& m_settings;
    bool m_bAsking = false; // the activate question is open
};
