// The fifteen switches of an irritation level and the states each can hold. Plain values
// only: the record, the packing and the comparisons build on this without the platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Held as an unsigned 32-bit value; only the low two bits carry the state. Cookies and
// popups have a third setting of their own, so they read 0 as allow, 1 as ask, 3 as block.
enum class SwitchState : std::uint32_t {
    Off = 0,
    On = 1,
    NoChange = 2, // carrying the level out leaves this setting alone
    Block = 3,    // cookies off, popups blocked; not used by the two-way switches
    Allow = Off,
    Ask = On,
};

// In the order of a level record's fields.
enum class LevelSwitch : std::size_t {
    Scripts,
    Images,
    BackgroundSounds,
    ImageAnimation,
    FlashAutoplay,
    JavaApplets,
    ActiveXControls,
    Marquees,
    ScriptTimers,
    MouseTricks,
    UselessWarnings,
    Cookies,
    Popups,
    MetaRefresh,
    AutoResize,
};

inline constexpr std::size_t kSwitchCount = 15;

using SwitchStates = std::array<SwitchState, kSwitchCount>;

struct SwitchInfo {
    LevelSwitch id;
    unsigned settingsShift; // where its two bits lie in a level's packed "Settings" value
    std::uint32_t switchBit; // its bit in the Buttons, FeatureBlock and ChangeBlock masks
    std::uint32_t warnBit;   // its bit in the Warnings and WarnBlock masks
    bool threeWay;           // cookies and popups: allow, ask, block
};

// Every switch, in record order (kSwitches[i].id is LevelSwitch i).
extern const std::array<SwitchInfo, kSwitchCount> kSwitches;

inline const SwitchInfo& InfoOf(LevelSwitch id) { return kSwitches[static_cast<std::size_t>(id)]; }

// All switches set to one state.
SwitchStates AllSwitches(SwitchState state);
