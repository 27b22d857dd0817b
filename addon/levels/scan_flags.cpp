#include "levels/scan_flags.h"

ScanFlags MakeScanFlags(const ScanSwitches& on, bool exempt) noexcept
{
    ScanFlags flags;
    if (exempt)
        return flags;
    flags.scriptsOff = !on.scriptsOn;
    flags.flashOff = !on.flashEnabled;
    flags.activeXOff = !on.activeXOn;
    flags.javaOff = !on.javaOn;
    flags.objectsOff = flags.flashOff || flags.activeXOff;
    // Marquees, timers and mouse tricks are all script; without scripts none of them runs.
    flags.marqueesOff = !on.marqueesOn || flags.scriptsOff;
    flags.timersOff = !on.timersOn || flags.scriptsOff;
    flags.mouseOff = !on.mouseTricksOn || flags.scriptsOff;
    flags.metaOff = !on.metaRefreshOn;
    flags.soundsOff = !on.soundsOn;
    flags.imagesOff = !on.imagesOn;
    return flags;
}
