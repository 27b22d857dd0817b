#include "host/switch_reader.h"

#include "foundation/browser_version.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"

#include <string>

namespace {

const std::string& InternetZoneKey()
{
    static const std::string key = std::string(names::kZonesKey) + "3";
    return key;
}

DWORD ZonePolicy(const char* action, DWORD defaultValue)
{
    return ReadRegDword(HKEY_CURRENT_USER, InternetZoneKey().c_str(), action, defaultValue);
}

// The browser's display options are "yes" or "no"; anything but "no" counts as on.
DWORD DisplayOption(const char* name)
{
    const std::string value = ReadRegString(HKEY_CURRENT_USER, names::kBrowserMainKey, name, "yes");
    return EqualsNoCase(value, "no") ? kStateOff : kStateOn;
}

DWORD Flag(const DwordSetting& setting)
{
    return ReadSetting(setting) ? kStateOn : kStateOff;
}

} // namespace

DWORD ReadSwitch(Switch which)
{
    switch (which) {
    case Switch::Scripts:
        return ZonePolicy("1400", 0) == 0 ? kStateOn : kStateOff;
    case Switch::Images:
        return DisplayOption("Display Inline Images");
    case Switch::ImageAnimation:
        return DisplayOption("Play_Animations");
    case Switch::BackgroundSounds:
        return DisplayOption("Play_Background_Sounds");
    case Switch::FlashAutoplay:
        return Flag(setting::FlashEnabled);
    case Switch::JavaApplets:
        return ZonePolicy("1C00", 0x10000) != 0 ? kStateOn : kStateOff;
    case Switch::ActiveXControls:
        return ZonePolicy("1200", 0) == 3 ? kStateOff : kStateOn;
    case Switch::Marquees:
        return Flag(setting::MarqueeEnabled);
    case Switch::ScriptTimers:
        return Flag(setting::TimersEnabled);
    case Switch::MouseTricks:
        return Flag(setting::MouseOversEnabled);
    case Switch::UselessWarnings:
        return Flag(setting::WarningsEnabled);
    case Switch::Cookies: {
        if (!IsBrowser6OrLater())
            return ZonePolicy("1A02", 0);
        const DWORD policy = ZonePolicy("1A10", 0);
        return policy == 1 ? 0 : policy;
    }
    case Switch::Popups:
        return ReadSetting(setting::Query);
    case Switch::MetaRefresh:
        if (!IsBrowser6OrLater())
            return kStateOn;
        return ZonePolicy("1608", 0x1608) == 3 ? kStateOff : kStateOn;
    case Switch::AutoResize:
        return Flag(setting::ResizeEnabled);
    }
    return kStateOn;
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
