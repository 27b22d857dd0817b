/*
 * Picks the sound file for a suppressed or an allowed popup from the settings and plays it in the
 * background. An empty path stands for "no sound" all the way through: PlayPopupSound then returns
 * before its purge call, so a sound still playing is left alone.
 */
#include "foundation/sounds.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

std::string DefaultSuppressedSoundFile()
{
    char windows[MAX_PATH] = "";
    const UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means no usable path was written.
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    const std::string path = JoinPath(windows, std::string(names::kMediaFolder) + names::kSuppressedSoundName +
                                                   names::kSoundExtension);
    return FileExists(path) ? path : std::string();
}

} // namespace

std::string GetSuppressedSoundFile(bool forceDefault)
{
    if (!forceDefault) {
        // Read raw: a stored empty string means "no sound", not "the default".
        std::string stored =
            ReadStoredSettingString(setting::SupressedSoundFile.name).value_or(setting::SupressedSoundFile.defaultValue);
        // An absent value has become the marker through value_or, so it falls through to the
        // default just as a stored marker does.
        if (stored != names::kDefaultSoundMarker)
            return stored;
    }
    return DefaultSuppressedSoundFile();
}

std::string GetAllowedSoundFile()
{
    return ReadSetting(setting::AllowedSoundFile);
}

void PlayPopupSound(bool allowed)
{
    const std::string file = allowed ? GetAllowedSoundFile() : GetSuppressedSoundFile(false);
    if (file.empty())
        return;
    ::PlaySoundA(nullptr, nullptr, SND_PURGE);
    ::PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
