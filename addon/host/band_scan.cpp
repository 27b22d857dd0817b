// The band's in-page suppression: each page is scanned when it completes and when it loads,
// the toolbar's rescan ticks catch what scripts add later, and the toolbar asks for all the
// frames to be scanned again when a switch is turned off.
#include "host/band.h"

#include "foundation/settings.h"
#include "foundation/url_crack.h"
#include "host/switch_reader.h"
#include "levels/page_timers.h"

void CAdwardenBand::ScanPage(IWebBrowser2* browser, bool rescan)
{
    if (!browser)
        return;
    CFrameTracker& tracker = m_trackers.FindOrAdd(browser);
    const ScanResult result = m_scanner.ScanPage(tracker, ScanFlagsFor(tracker), rescan);
    if (result.adScriptSeen)
        m_bGeoPending = true;
}

void CAdwardenBand::ScanAllFrames(bool rescan)
{
    // A scan may add trackers; walk a copy of the browsers.
    std::vector<IWebBrowser2*> browsers;
    for (const auto& tracker : m_trackers.Current())
        browsers.push_back(tracker->Browser());
    for (IWebBrowser2* browser : browsers)
        ScanPage(browser, rescan);
}

// Pages of the local machine, the intranet and the trusted sites keep everything.
ScanFlags CAdwardenBand::ScanFlagsFor(const CFrameTracker& tracker)
{
    winlib::Bstr url;
    if (tracker.Browser())
        tracker.Browser()->get_LocationURL(url.put());
    const std::string address = CanonicalizeDecoded(url.ToAddress().text);
    ScanSwitches switches = ReadScanSwitches();
    switches.flashEnabled = m_bFlashEnabled;
    return MakeScanFlags(switches, IsExemptZone(address, false));
}

// The rescan tick: new movies go behind placeholders and new timers end while the page
// settles.
void CAdwardenBand::CheckPageAds()
{
    if (IsDisabled())
        return;
    const bool timersOn = ReadSetting(setting::TimersEnabled) != 0;
    if (m_bFlashEnabled && timersOn && !ReadSetting(setting::CloseGeoCities) && !ReadSetting(setting::CloseFastClick))
        return;
    for (const auto& tracker : m_trackers.Current()) {
        const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
        if (!document)
            continue;
        const ScanFlags flags = ScanFlagsFor(*tracker);
        if (flags.timersOff)
            KillPageTimers(document.get());
        if (flags.flashOff)
            m_scanner.HoldNewMovies(*tracker);
    }
}
