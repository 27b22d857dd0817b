// Which bit of "Warnings" belongs to a switch, found from the switch's bit in "Buttons".
// Its own file: the levels' switch table and the toolbar's button table both name a
// kSwitchCount of their own.
#pragma once

#include "foundation/plain_types.h"

// 0 for a bit that is no switch's.
DWORD WarnBitOfButtonBit(DWORD buttonBit) noexcept;
