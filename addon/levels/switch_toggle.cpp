/*
 * Holds the click rules of the toolbar switches as two pure functions: one maps a switch's present
 * state to its next, the other maps the switch to the way its change is announced. Neither keeps
 * or changes any state, so the caller must carry out both answers.
 */
#include "levels/switch_toggle.h"

#include "foundation/messages.h"

SwitchState NextToggleState(LevelSwitch id, SwitchState present, bool browser6)
{
    switch (id) {
    case LevelSwitch::Cookies:
        if (present == SwitchState::Allow)
            return SwitchState::Block;
        if (present == SwitchState::Block)
            return browser6 ? SwitchState::Allow : SwitchState::Ask;
        // Reached from Ask, and also from NoChange, so a state outside the cycle joins it at
        // Allow.
        return SwitchState::Allow;
    case LevelSwitch::Popups:
        if (present == SwitchState::Allow)
            return SwitchState::Block;
        if (present == SwitchState::Block)
            return SwitchState::Ask;
        return SwitchState::Allow;
    default:
        // Anything but Off goes to Off, NoChange included; from there the next click gives On.
        return present == SwitchState::Off ? SwitchState::On : SwitchState::Off;
    }
}

ToggleAnnouncement AnnouncementOf(LevelSwitch id)
{
    switch (id) {
    // Browser settings a page obeys as it loads: every window reloads its page.
    case LevelSwitch::Scripts:
    case LevelSwitch::JavaApplets:
    case LevelSwitch::ActiveXControls:
    case LevelSwitch::Cookies:
    case LevelSwitch::MetaRefresh:
    case LevelSwitch::AutoResize:
        // The values follow the member order of ToggleAnnouncement: broadcast, own page, code.
        return {true, false, kNotifyPageSettingChanged};
    // Display options: the other browsers redraw on the broadcast.
    case LevelSwitch::Images:
    case LevelSwitch::ImageAnimation:
    case LevelSwitch::BackgroundSounds:
        return {true, true, 0};
    // The add-on's own flags: only its toolbars need to know.
    case LevelSwitch::FlashAutoplay:
        return {false, false, kNotifyFlashChanged};
    case LevelSwitch::Marquees:
        return {false, false, kNotifyMarqueesChanged};
    case LevelSwitch::ScriptTimers:
        return {false, false, kNotifyTimersChanged};
    case LevelSwitch::MouseTricks:
        return {false, false, kNotifyMouseTricksChanged};
    case LevelSwitch::UselessWarnings:
        return {false, false, kNotifyWarningsChanged};
    case LevelSwitch::Popups:
        return {false, false, kNotifyPopupModeChanged};
    }
    // Reached only by a value outside the enumeration, which is then announced to nobody.
    return {false, false, 0};
}
