#include "levels/present_settings.h"

#include "foundation/browser_version.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "levels/zone_policies.h"

#include <string>

namespace {

// Policies of a URL action (URLPOLICY_ALLOW, _QUERY, _DISALLOW), and Java's "high safety".
constexpr DWORD kPolicyAllow = 0;
constexpr DWORD kPolicyQuery = 1;
constexpr DWORD kPolicyDisallow = 3;
constexpr DWORD kPolicyJavaHigh = 0x10000;

// The browser's display options, "yes" or "no" under its Main key.
constexpr char kInlineImages[] = "Display Inline Images";
constexpr char kAnimations[] = "Play_Animations";
constexpr char kBackgroundSounds[] = "Play_Background_Sounds";
constexpr char kExpandAltText[] = "Expand Alt Text";

SwitchState OnWhen(bool on)
{
    return on ? SwitchState::On : SwitchState::Off;
}

// Anything but "no" counts as on, as the browser reads it.
SwitchState DisplayOption(const char* name)
{
    return OnWhen(!EqualsNoCase(ReadRegString(HKEY_CURRENT_USER, names::kBrowserMainKey, name, "yes"), "no"));
}

void WriteDisplayOption(const char* name, bool on)
{
    WriteRegString(HKEY_CURRENT_USER, names::kBrowserMainKey, name, on ? "yes" : "no");
}

SwitchState Flag(const DwordSetting& flag)
{
    return OnWhen(ReadSetting(flag) != 0);
}

// A three-way policy as another program may have stored it: only allow, ask and block
// are states; whatever else lies there the browser treats as allowed.
SwitchState ThreeWay(DWORD value)
{
    if (value == kPolicyQuery)
        return SwitchState::Ask;
    if (value == kPolicyDisallow)
        return SwitchState::Block;
    return SwitchState::Allow;
}

void WriteTwoWayPolicy(DWORD action, bool on, DWORD onPolicy, DWORD offPolicy)
{
    WriteInternetZonePolicy(action, on ? onPolicy : offPolicy);
}

// Picture placeholders show their alternative text only while the browser expands it: so
// turning images off expands it, after keeping the user's own choice (once) for later.
void WriteImages(bool on)
{
    if (ReadSetting(setting::ExpandAltText).empty())
        WriteSetting(setting::ExpandAltText,
                     ReadRegString(HKEY_CURRENT_USER, names::kBrowserMainKey, kExpandAltText, "yes"));
    WriteDisplayOption(kInlineImages, on);
    if (!on)
        WriteDisplayOption(kExpandAltText, true);
}

void WriteActiveX(bool on)
{
    if (!WriteInternetZonePolicy(url_action::kRunActiveX, on ? kPolicyAllow : kPolicyDisallow))
        return;
    WriteInternetZonePolicy(url_action::kDownloadSignedActiveX, on ? kPolicyQuery : kPolicyDisallow);
    WriteInternetZonePolicy(url_action::kDownloadUnsignedActiveX, kPolicyDisallow);
}

// Version 6 keeps one cookie action, where asking is not a policy of its own: anything but
// blocked is written as "ask", which version 6 reads back as allowed.
void WriteCookies(SwitchState state, bool browser6)
{
    const DWORD policy = static_cast<DWORD>(state);
    if (browser6) {
        WriteInternetZonePolicy(url_action::kCookiesV6, state == SwitchState::Block ? kPolicyDisallow : kPolicyQuery);
        return;
    }
    WriteInternetZonePolicy(url_action::kCookies, policy);
    WriteInternetZonePolicy(url_action::kSessionCookies, policy);
}

SwitchState ReadCookies(bool browser6)
{
    if (!browser6)
        return ThreeWay(ReadInternetZonePolicy(url_action::kCookies, kPolicyAllow));
    const DWORD policy = ReadInternetZonePolicy(url_action::kCookiesV6, kPolicyAllow);
    return policy == kPolicyDisallow ? SwitchState::Block : SwitchState::Allow;
}

SwitchState ReadPopups()
{
    return ThreeWay(ReadSetting(setting::Query));
}

} // namespace

bool CICPresentSettings::IsBrowser6OrLater() const
{
    return ::IsBrowser6OrLater();
}

SwitchState CICPresentSettings::ReadSwitch(LevelSwitch id)
{
    switch (id) {
    case LevelSwitch::Scripts:
        return OnWhen(ReadInternetZonePolicy(url_action::kScripts, kPolicyAllow) == kPolicyAllow);
    case LevelSwitch::Images:
        return DisplayOption(kInlineImages);
    case LevelSwitch::ImageAnimation:
        return DisplayOption(kAnimations);
    case LevelSwitch::BackgroundSounds:
        return DisplayOption(kBackgroundSounds);
    case LevelSwitch::FlashAutoplay:
        return Flag(setting::FlashEnabled);
    case LevelSwitch::JavaApplets:
        return OnWhen(ReadInternetZonePolicy(url_action::kJava, kPolicyJavaHigh) != 0);
    case LevelSwitch::ActiveXControls:
        return OnWhen(ReadInternetZonePolicy(url_action::kRunActiveX, kPolicyAllow) != kPolicyDisallow);
    case LevelSwitch::Marquees:
        return Flag(setting::MarqueeEnabled);
    case LevelSwitch::ScriptTimers:
        return Flag(setting::TimersEnabled);
    case LevelSwitch::MouseTricks:
        return Flag(setting::MouseOversEnabled);
    case LevelSwitch::UselessWarnings:
        return Flag(setting::WarningsEnabled);
    case LevelSwitch::Cookies:
        return ReadCookies(IsBrowser6OrLater());
    case LevelSwitch::Popups:
        return ReadPopups();
    case LevelSwitch::MetaRefresh:
        // Older browsers follow every meta refresh; there is nothing to turn off.
        if (!IsBrowser6OrLater())
            return SwitchState::On;
        return OnWhen(ReadInternetZonePolicy(url_action::kMetaRefresh, url_action::kMetaRefresh) != kPolicyDisallow);
    case LevelSwitch::AutoResize:
        return Flag(setting::ResizeEnabled);
    }
    return SwitchState::On;
}

void CICPresentSettings::WriteSwitch(LevelSwitch id, SwitchState state)
{
    if (state == SwitchState::NoChange)
        return;
    const bool on = state != SwitchState::Off;
    switch (id) {
    case LevelSwitch::Scripts:
        WriteTwoWayPolicy(url_action::kScripts, on, kPolicyAllow, kPolicyDisallow);
        break;
    case LevelSwitch::Images:
        WriteImages(on);
        break;
    case LevelSwitch::ImageAnimation:
        WriteDisplayOption(kAnimations, on);
        break;
    case LevelSwitch::BackgroundSounds:
        WriteDisplayOption(kBackgroundSounds, on);
        break;
    case LevelSwitch::FlashAutoplay:
        WriteSetting(setting::FlashEnabled, on);
        break;
    case LevelSwitch::JavaApplets:
        WriteTwoWayPolicy(url_action::kJava, on, kPolicyJavaHigh, 0);
        break;
    case LevelSwitch::ActiveXControls:
        WriteActiveX(on);
        break;
    case LevelSwitch::Marquees:
        WriteSetting(setting::MarqueeEnabled, on);
        break;
    case LevelSwitch::ScriptTimers:
        WriteSetting(setting::TimersEnabled, on);
        break;
    case LevelSwitch::MouseTricks:
        WriteSetting(setting::MouseOversEnabled, on);
        break;
    case LevelSwitch::UselessWarnings:
        WriteSetting(setting::WarningsEnabled, on);
        break;
    case LevelSwitch::Cookies:
        WriteCookies(state, IsBrowser6OrLater());
        break;
    case LevelSwitch::Popups:
        WriteSetting(setting::Query, static_cast<DWORD>(state));
        break;
    case LevelSwitch::MetaRefresh:
        // Written whatever the browser's version: a later version-6 browser finds it.
        WriteTwoWayPolicy(url_action::kMetaRefresh, on, kPolicyAllow, kPolicyDisallow);
        break;
    case LevelSwitch::AutoResize:
        WriteSetting(setting::ResizeEnabled, on);
        break;
    }
}
