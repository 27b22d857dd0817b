#include "foundation/toolbar_buttons.h"

#include "resources/resource.h"

#include <algorithm>

namespace {

ToolbarButton TwoWay(UINT command, DWORD bit, Switch which, int off, int on, UINT offTip, UINT onTip)
{
    return {command, bit, static_cast<int>(which), false, off, on, on, offTip, onTip, onTip};
}

ToolbarButton Action(UINT command, DWORD bit, int image, UINT tip)
{
    return {command, bit, -1, false, image, image, image, tip, tip, tip};
}

} // namespace

const std::vector<ToolbarButton>& SettingButtons()
{
    static const std::vector<ToolbarButton> buttons = {
        {10048, 0x20000, static_cast<int>(Switch::Popups), true, 37, 38, 39, IDS_TIP_POPUPS_BLOCKED,
         IDS_TIP_POPUPS_ALLOWED, IDS_TIP_POPUPS_ASK},
        TwoWay(10000, 0x1, Switch::Scripts, 0, 1, IDS_TIP_SCRIPTS_OFF, IDS_TIP_SCRIPTS_ON),
        TwoWay(10004, 0x2, Switch::Images, 2, 3, IDS_TIP_IMAGES_OFF, IDS_TIP_IMAGES_ON),
        TwoWay(10008, 0x4, Switch::ImageAnimation, 4, 5, IDS_TIP_ANIMATION_OFF, IDS_TIP_ANIMATION_ON),
        TwoWay(10012, 0x10, Switch::BackgroundSounds, 6, 7, IDS_TIP_SOUNDS_OFF, IDS_TIP_SOUNDS_ON),
        TwoWay(10016, 0x8, Switch::FlashAutoplay, 8, 9, IDS_TIP_FLASH_OFF, IDS_TIP_FLASH_ON),
        TwoWay(10020, 0x20, Switch::JavaApplets, 13, 14, IDS_TIP_JAVA_OFF, IDS_TIP_JAVA_ON),
        TwoWay(10024, 0x80, Switch::ActiveXControls, 18, 19, IDS_TIP_ACTIVEX_OFF, IDS_TIP_ACTIVEX_ON),
        TwoWay(10028, 0x100, Switch::Marquees, 20, 21, IDS_TIP_MARQUEES_OFF, IDS_TIP_MARQUEES_ON),
        TwoWay(10032, 0x200, Switch::ScriptTimers, 22, 23, IDS_TIP_TIMERS_OFF, IDS_TIP_TIMERS_ON),
        TwoWay(10036, 0x400, Switch::MouseTricks, 24, 25, IDS_TIP_MOUSE_OFF, IDS_TIP_MOUSE_ON),
        TwoWay(10040, 0x800, Switch::UselessWarnings, 30, 31, IDS_TIP_WARNINGS_OFF, IDS_TIP_WARNINGS_ON),
        {10044, 0x40, static_cast<int>(Switch::Cookies), true, 16, 15, 17, IDS_TIP_COOKIES_OFF, IDS_TIP_COOKIES_ON,
         IDS_TIP_COOKIES_ASK},
        TwoWay(10052, 0x40000, Switch::MetaRefresh, 40, 41, IDS_TIP_META_OFF, IDS_TIP_META_ON),
        TwoWay(10056, 0x80000, Switch::AutoResize, 35, 36, IDS_TIP_RESIZE_OFF, IDS_TIP_RESIZE_ON),
    };
    return buttons;
}

const std::vector<ToolbarButton>& ActionButtons()
{
    static const std::vector<ToolbarButton> buttons = {
        Action(10060, 0x1000, 10, IDS_TIP_CLEAR_CACHE),
        Action(10064, 0x2000, 11, IDS_TIP_MANAGE_COOKIES),
        Action(10068, 0x4000, 12, IDS_TIP_FAVORITES),
        Action(10076, 0x10000, 34, IDS_TIP_TRUSTED_SITES),
        Action(10080, 0x100000, 42, IDS_TIP_STOP_ANIMATIONS),
        Action(10084, 0x200000, 43, IDS_TIP_PLAY_FLASH),
        Action(10072, 0x8000, 26, IDS_TIP_VIEW_SOURCE),
    };
    return buttons;
}

const ToolbarButton* FindToolbarButton(UINT command)
{
    for (const auto* list : {&SettingButtons(), &ActionButtons()})
        for (const ToolbarButton& button : *list)
            if (button.command == command)
                return &button;
    return nullptr;
}

const ToolbarButton& ButtonOf(Switch which)
{
    return SettingButtons()[static_cast<size_t>(which)];
}

namespace {

// Of a button's off, on and ask values, the one for the switch's state; an action button
// has only the first. A three-way switch is off when blocked.
template <typename T>
T ForState(const ToolbarButton& button, DWORD state, T off, T on, T ask)
{
    if (button.switchIndex < 0)
        return off;
    if (button.threeWay)
        return state == kStateBlocked ? off : state == kStateAsk ? ask : on;
    return state == kStateOff ? off : on;
}

} // namespace

int ButtonImage(const ToolbarButton& button, DWORD state)
{
    return ForState(button, state, button.offImage, button.onImage, button.askImage);
}

UINT ButtonTip(const ToolbarButton& button, DWORD state)
{
    return ForState(button, state, button.offTip, button.onTip, button.askTip);
}

int PageStatusImage(int pageStatus)
{
    return pageStatus >= 2 ? 29 : pageStatus == 1 ? 28 : 27;
}

VisibleButtons ButtonsToShow(DWORD buttons, DWORD featureBlock)
{
    VisibleButtons visible;
    const DWORD shown = buttons & ~featureBlock;
    for (const ToolbarButton& button : SettingButtons())
        if (shown & button.bit)
            visible.settings.push_back(&button);
    for (const ToolbarButton& button : ActionButtons())
        if (shown & button.bit)
            visible.actions.push_back(&button);
    return visible;
}

bool SwitchesLocked(DWORD restrictions)
{
    return (restrictions & 0x20) && !(restrictions & 0x8);
}

std::vector<UINT> ChevronMenuCommands(DWORD featureBlock, DWORD restrictions)
{
    std::vector<UINT> commands;
    if (SwitchesLocked(restrictions))
        return commands;
    for (const ToolbarButton& button : SettingButtons())
        if (!(featureBlock & button.bit))
            commands.push_back(button.command);
    bool separated = false;
    for (const ToolbarButton& button : ActionButtons()) {
        if (featureBlock & button.bit)
            continue;
        if (!separated && !commands.empty())
            commands.push_back(0);
        separated = true;
        commands.push_back(button.command);
    }
    return commands;
}

std::vector<UINT> SettingsDescription(const std::vector<DWORD>& states)
{
    std::vector<UINT> off;
    std::vector<UINT> on;
    for (size_t k = 0; k < states.size() && k < static_cast<size_t>(kToolbarSwitchCount); ++k) {
        const DWORD state = states[k];
        const UINT id = static_cast<UINT>(IDS_SWITCH_STATE_BASE + 4 * k + state);
        if (SettingButtons()[k].threeWay) {
            if (state == kStateBlocked)
                off.push_back(id);
        } else if (state == kStateOff) {
            off.push_back(id);
        } else if (state == kStateOn) {
            on.push_back(id);
        }
    }
    off.insert(off.end(), on.begin(), on.end());
    return off;
}

int MainMenuImageWidth(bool showText)
{
    return showText ? 85 : 23;
}

ToolbarLayout LayOutToolbar(const ToolbarLayoutFacts& facts)
{
    ToolbarLayout layout{};
    layout.menuWidth = MainMenuImageWidth(facts.showText) + 7;
    layout.sliderX = layout.menuWidth;
    const bool sliderShown = facts.showSlider && !(facts.restrictions & 0x2);
    layout.sliderWidth = sliderShown ? std::clamp(25 * facts.sliderCount, 0, 100) : 0;
    layout.buttonsX = layout.sliderX + layout.sliderWidth;
    const int visible = facts.settingButtons + facts.actionButtons;
    layout.buttonsWidth = 25 * (visible + 1);
    if (facts.settingButtons > 0 && facts.actionButtons > 0)
        layout.buttonsWidth += 8;
    if (visible > 0)
        layout.buttonsWidth += 8;
    layout.chevronX = layout.buttonsX + layout.buttonsWidth + 5;
    layout.chevronWidth = 15;
    return layout;
}

int ToolbarBandWidth(const ToolbarLayoutFacts& facts)
{
    const ToolbarLayout layout = LayOutToolbar(facts);
    return MainMenuImageWidth(facts.showText) + layout.sliderWidth + layout.buttonsWidth + layout.chevronWidth;
}
