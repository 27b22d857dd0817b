#include "options/warning_bits.h"

#include "levels/switch_state.h"

DWORD WarnBitOfButtonBit(DWORD buttonBit) noexcept
{
    for (const SwitchInfo& info : kSwitches)
        if (info.switchBit == buttonBit)
            return info.warnBit;
    return 0;
}
