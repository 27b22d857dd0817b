// The sounds played when a popup is suppressed or allowed.
#pragma once

#include <string>

// The stored SupressedSoundFile, unless it is the default marker "xz" (also when absent) or
// forceDefault is set: then Windows' "Media\AdWardenSuppressed.wav" when that file exists,
// else "" (no sound). A stored empty string means no sound.
std::string GetSuppressedSoundFile(bool forceDefault);

// AllowedSoundFile; "" means no sound.
std::string GetAllowedSoundFile();

// Plays the allowed or the suppressed sound asynchronously, cutting off a sound still
// playing; nothing when that sound is "".
void PlayPopupSound(bool allowed);
