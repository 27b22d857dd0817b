#include "host/switch_reader.h"

#include "levels/process_levels.h"

LevelSwitch LevelSwitchOf(Switch which)
{
    switch (which) {
    case Switch::Popups: return LevelSwitch::Popups;
    case Switch::Scripts: return LevelSwitch::Scripts;
    case Switch::Images: return LevelSwitch::Images;
    case Switch::ImageAnimation: return LevelSwitch::ImageAnimation;
    case Switch::BackgroundSounds: return LevelSwitch::BackgroundSounds;
    case Switch::FlashAutoplay: return LevelSwitch::FlashAutoplay;
    case Switch::JavaApplets: return LevelSwitch::JavaApplets;
    case Switch::ActiveXControls: return LevelSwitch::ActiveXControls;
    case Switch::Marquees: return LevelSwitch::Marquees;
    case Switch::ScriptTimers: return LevelSwitch::ScriptTimers;
    case Switch::MouseTricks: return LevelSwitch::MouseTricks;
    case Switch::UselessWarnings: return LevelSwitch::UselessWarnings;
    case Switch::Cookies: return LevelSwitch::Cookies;
    case Switch::MetaRefresh: return LevelSwitch::MetaRefresh;
    case Switch::AutoResize: return LevelSwitch::AutoResize;
    }
    return LevelSwitch::Scripts;
}

// The toolbar's state values are the levels' own (0 off or allowed, 1 on or ask, 3 blocked).
DWORD ReadSwitch(Switch which)
{
    return static_cast<DWORD>(PresentSettings().ReadSwitch(LevelSwitchOf(which)));
}

ScanSwitches ReadScanSwitches()
{
    const auto on = [](Switch which) { return ReadSwitch(which) == kStateOn; };
    ScanSwitches switches;
    switches.scriptsOn = on(Switch::Scripts);
    switches.flashEnabled = on(Switch::FlashAutoplay);
    switches.activeXOn = on(Switch::ActiveXControls);
    switches.javaOn = on(Switch::JavaApplets);
    switches.metaRefreshOn = on(Switch::MetaRefresh);
    switches.soundsOn = on(Switch::BackgroundSounds);
    switches.imagesOn = on(Switch::Images);
    switches.marqueesOn = on(Switch::Marquees);
    switches.timersOn = on(Switch::ScriptTimers);
    switches.mouseTricksOn = on(Switch::MouseTricks);
    return switches;
}
