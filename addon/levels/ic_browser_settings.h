// The settings that a level's switches stand for, as the browser and the add-on keep them
// now. Levels read and change them only through this, so that the level model does not
// depend on where each switch lives.
#pragma once

#include "levels/switch_state.h"

class CICBrowserSettings {
public:
    virtual ~CICBrowserSettings() = default;

    // The present state of a switch: Off or On, for cookies and popups Allow, Ask or Block;
    // never NoChange.
    virtual SwitchState ReadSwitch(LevelSwitch id) = 0;
    // Carries one switch out; state is never NoChange.
    virtual void WriteSwitch(LevelSwitch id, SwitchState state) = 0;
    // Meta refresh is a setting of its own only from browser version 6 on.
    virtual bool IsBrowser6OrLater() const = 0;
};
