// The one zone attribute the add-on changes itself: whether every site of the Trusted
// sites zone must be verified by https.
#pragma once

// Sets (on) or clears the "require server verification" flag of the Trusted sites zone
// for the current user. True when the stored value differs from the one in force before.
bool SetTrustedZoneServerCheck(bool on);
