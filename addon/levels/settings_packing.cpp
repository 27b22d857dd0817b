/*
 * Turns switch states into a packed value and back, driven by the shifts in kSwitches.
 */
#include "levels/settings_packing.h"

std::uint32_t PackSettings(const SwitchStates& states)
{
    std::uint32_t packed = 0;
    for (const SwitchInfo& info : kSwitches) {
        const auto state = static_cast<std::uint32_t>(states[static_cast<std::size_t>(info.id)]) & 3u;
        // Cookies at Block, for example, is 3 shifted by 20, which adds 0x300000.
        packed |= state << info.settingsShift;
    }
    return packed;
}

SwitchStates UnpackSettings(std::uint32_t packed)
{
    // Starts uninitialised; the loop fills it because kSwitches has one entry for each switch.
    SwitchStates states;
    for (const SwitchInfo& info : kSwitches) {
        auto state = static_cast<SwitchState>((packed >> info.settingsShift) & 3u);
        if (!info.threeWay && state == SwitchState::Block)
            state = SwitchState::On;
        states[static_cast<std::size_t>(info.id)] = state;
    }
    return states;
}
