// What a page scan turns off, decided once at the start of each scan from the add-on's
// switches and the browser's settings for the page's zone.
#pragma once

struct ScanSwitches {
    bool scriptsOn = true;  // active scripting in the zone
    bool flashEnabled = true;
    bool activeXOn = true;  // the zone lets ActiveX controls run
    bool javaOn = true;
    bool metaRefreshOn = true;
    bool soundsOn = true;   // the browser plays background sounds
    bool imagesOn = true;   // the browser shows pictures
    bool marqueesOn = true; // the add-on's own switches
    bool timersOn = true;
    bool mouseTricksOn = true;
};

struct ScanFlags {
    bool scriptsOff = false;
    bool flashOff = false;
    bool objectsOff = false;
    bool marqueesOff = false;
    bool timersOff = false;
    bool mouseOff = false;
    bool activeXOff = false;
    bool javaOff = false;
    bool metaOff = false;
    bool soundsOff = false;
    bool imagesOff = false;
};

// exempt: the page lies in the local machine, intranet or trusted sites zone, where nothing
// is touched, only reported.
ScanFlags MakeScanFlags(const ScanSwitches& switches, bool exempt) noexcept;
