// The toolbar's setting and action buttons: which exist, in which order they stand, which
// picture and tooltip each shows for a state, and how wide the toolbar's strips are. Pure
// values, so the rules can be checked without a window.
#pragma once

#include <windows.h>

#include <vector>

// The fifteen switches in the order the toolbar lists them (and the slider's tooltip
// counts them: its string for switch k and state s is 10000 + 4 k + s).
enum class Switch {
    Popups, Scripts, Images, ImageAnimation, BackgroundSounds, FlashAutoplay, JavaApplets, ActiveXControls,
    Marquees, ScriptTimers, MouseTricks, UselessWarnings, Cookies, MetaRefresh, AutoResize,
};
inline constexpr int kToolbarSwitchCount = 15;

// Switch states: two-way switches are Off or On; Cookies and Popups use the stored value
// (0 allowed, 1 ask, 3 blocked).
inline constexpr DWORD kStateOff = 0;
inline constexpr DWORD kStateOn = 1;
inline constexpr DWORD kStateAsk = 1;
inline constexpr DWORD kStateBlocked = 3;

struct ToolbarButton {
    UINT command;
    DWORD bit;          // in "Buttons", "FeatureBlock" and "ChangeBlock"
    int switchIndex;    // the Switch, or -1 for an action
    bool threeWay;      // Cookies and Popups
    int offImage;       // two-way Off, three-way blocked; the one picture of an action
    int onImage;        // two-way On, three-way allowed
    int askImage;       // three-way ask
    UINT offTip;        // the tooltip string of each state; actions use offTip
    UINT onTip;
    UINT askTip;
};

inline constexpr UINT kPageStatusCommand = 10088;
inline constexpr DWORD kSettingButtonsMask = 0xE0FFF;
inline constexpr DWORD kActionButtonsMask = 0x31F000;

// The setting buttons in strip order (one per Switch, indexed by it), then the actions in
// strip order.
const std::vector<ToolbarButton>& SettingButtons();
const std::vector<ToolbarButton>& ActionButtons();
const ToolbarButton* FindToolbarButton(UINT command);
const ToolbarButton& ButtonOf(Switch which);

// The picture and tooltip of a button in a state.
int ButtonImage(const ToolbarButton& button, DWORD state);
UINT ButtonTip(const ToolbarButton& button, DWORD state);
// Page status 0 nothing found, 1 found and left alone, 2 turned off.
int PageStatusImage(int pageStatus);

// The buttons the strip shows, in order: bit in "Buttons" and not in "FeatureBlock".
struct VisibleButtons {
    std::vector<const ToolbarButton*> settings;
    std::vector<const ToolbarButton*> actions;
};
VisibleButtons ButtonsToShow(DWORD buttons, DWORD featureBlock);

// Restrictions 0x20 without 0x8 lock the switches on the toolbar.
bool SwitchesLocked(DWORD restrictions);
// The chevron menu: every button whose bit is not in "FeatureBlock", all of them gone while
// the switches are locked; 0 stands for the separator, which stays only before an action.
std::vector<UINT> ChevronMenuCommands(DWORD featureBlock, DWORD restrictions);

// The slider's description of the present settings (states indexed by Switch): the string
// ids of every switch that is off (two-way Off, Popups blocked, Cookies off), then of every
// two-way switch that is on; each is 10000 + 4 x switch + state.
std::vector<UINT> SettingsDescription(const std::vector<DWORD>& states);

// ---- Widths, in pixels. ----
struct ToolbarLayoutFacts {
    bool showText = true;       // "ShowText"
    bool showSlider = true;     // "ShowSlider"
    DWORD restrictions = 0;
    int sliderCount = 0;        // levels on the slider
    int settingButtons = 0;     // visible ones
    int actionButtons = 0;
};
struct ToolbarLayout {
    int menuWidth;      // the main-menu strip, at x 0
    int sliderX, sliderWidth;
    int buttonsX, buttonsWidth;
    int chevronX, chevronWidth;
};
int MainMenuImageWidth(bool showText);
ToolbarLayout LayOutToolbar(const ToolbarLayoutFacts& facts);
// What the band reports for itself, before the band's own margin.
int ToolbarBandWidth(const ToolbarLayoutFacts& facts);
