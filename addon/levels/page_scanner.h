// Walks a loaded page (one frame's document) for annoying content: turns off what the scan
// flags say is off and reports the rest as found in the page status. The band scans each
// page when it completes and again when it loads, and the toolbar's rescan ticks catch what
// scripts add later.
#pragma once

#include "levels/page_status.h"
#include "levels/scan_flags.h"
#include "popup/page/frame_tracker.h"

#include <windows.h>
#include <mshtml.h>

#include <string>

class CFlashPlaceholders;

struct ScanResult {
    // A FastClick ad script turned up: its boxes are looked for when the page completes.
    bool adScriptSeen = false;
};

class CPageScanner {
public:
    CPageScanner(CPageStatusMasks& status, CFlashPlaceholders& flash) noexcept : m_status(status), m_flash(flash) {}

    // rescan false: a page already walked whole with as many elements as now has only its
    // movies looked at again. site: the band's site, which has the browser's privacy records.
    ScanResult ScanPage(CFrameTracker& tracker, const ScanFlags& flags, bool rescan, IUnknown* site);
    // Puts the movies that the frame's page got since it was walked behind placeholders.
    void HoldNewMovies(CFrameTracker& tracker);

private:
    struct Walk {
        CFrameTracker& tracker;
        const ScanFlags& flags;
        ScanResult result;
    };

    void HoldMovies(CFrameTracker& tracker, IHTMLElementCollection* all, long count);
    void ScanElement(Walk& walk, IHTMLElement* element);
    // The first kind of element that it is: true when one matched.
    bool ScanObject(Walk& walk, IHTMLElement* element);
    bool ScanMarquee(Walk& walk, IHTMLElement* element);
    bool ScanScript(Walk& walk, IHTMLElement* element);
    bool ScanSound(Walk& walk, IHTMLElement* element);
    bool ScanMeta(Walk& walk, IHTMLElement* element);
    bool ScanImage(Walk& walk, IHTMLElement* element);
    void ScanTag(Walk& walk, IHTMLElement* element);
    // site: the privacy records are asked for too; null for an element's address alone.
    void CheckCookies(const std::string& address, IUnknown* site);
    // Turned off when `off`, else found.
    void Mark(DWORD kind, bool off);

    CPageStatusMasks& m_status;
    CFlashPlaceholders& m_flash;
};
