// A level's fifteen switches packed two bits each into its "Settings" DWORD, and back.
#pragma once

#include "levels/switch_state.h"

#include <cstdint>

// What an absent "Settings" value reads as: a record keeps its switches then. No packed
// value has every bit set, since the two reserved bits are always written as 0.
inline constexpr std::uint32_t kSettingsAbsent = 0xFFFFFFFF;

// Bits 24-25 are reserved and written as 0; a state keeps only its low two bits.
std::uint32_t PackSettings(const SwitchStates& states);

// The states of a stored value. A value written by another program may carry 3 for a
// two-way switch, which has no such state; it is taken as On, as carrying it out would.
SwitchStates UnpackSettings(std::uint32_t packed);
