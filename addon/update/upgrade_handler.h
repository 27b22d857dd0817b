// The upgrade a settings file announced, pending in the settings store for every process:
// offered to the user or run as required, by one process only. The pending program is read
// and cleared under a named mutex, so no other process takes it meanwhile; one that is
// declined or cannot start is put back, a program that fails the maker check is dropped.
#pragma once

#include "update/maker_signature_check.h"

namespace upgrade_state {
inline constexpr int kNone = 0;         // no UpgradeProgram
inline constexpr int kMandatory = 1;    // UpgradeRequired
inline constexpr int kOfferedOnce = 2;  // optional, UpgradeQueryFrequency 0
inline constexpr int kOfferedEvery = 3; // optional, offered every UpgradeQueryFrequency minutes
} // namespace upgrade_state

int UpgradeState();

// Offers or runs the pending upgrade, after the program passed the check; the update's code:
// 0 (also when nothing was pending, or the offer is not due), 13 when the program is not
// the maker's (told in a message box, and dropped), 16 when it cannot be started (it stays
// pending, not told). Message boxes are owned by the foreground window.
int HandleUpgrade(const CMakerSignatureCheck& check);
