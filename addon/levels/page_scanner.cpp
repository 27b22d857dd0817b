/*
 * Walks the elements of one frame's document, marks the annoying content it meets as found or
 * turned off, and stops some of it on the way. ScanPage decides whether a full walk is due and
 * hands each element to ScanElement, which tries the scanners by element type and then looks at
 * the tag and the mouse handlers. A Walk carries the tracker, the flags and the result through one
 * scan, while m_status and m_flash are shared by all scans. The tracker remembers the element
 * count, script addresses and object records, so that a later scan can skip what is known.
 */
#include "levels/page_scanner.h"

#include "foundation/no_case.h"
#include "levels/cookie_check.h"
#include "levels/element_walk.h"
#include "levels/flash_placeholders.h"
#include "levels/mouse_handlers.h"
#include "levels/page_kinds.h"
#include "levels/page_timers.h"
#include "popup/page/document_facts.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"
#include "winlib/variant.h"

#include <algorithm>
#include <cctype>

namespace {

// A background sound can come as a picture's "dynamic source".
bool IsSoundType(const std::string& mimeType)
{
    return EqualsNoCase(mimeType, "MIDI Sequence") || EqualsNoCase(mimeType, "WAV File");
}

std::string Lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename Interface>
winlib::ComPtr<Interface> As(IHTMLElement* element, REFIID iid)
{
    return winlib::QueryAs<Interface>(element, iid);
}

winlib::ComPtr<IHTMLElement> ItemAt(IHTMLElementCollection* all, long index)
{
    const winlib::ComPtr<IDispatch> item = ElementAt(all, index);
    return winlib::QueryAs<IHTMLElement>(item.get(), IID_IHTMLElement);
}

} // namespace

ScanResult CPageScanner::ScanPage(CFrameTracker& tracker, const ScanFlags& flags, bool rescan, IUnknown* site)
{
    Walk walk{tracker, flags, {}};
    const winlib::ComPtr<IHTMLDocument2> document = tracker.Document();
    if (!document)
        return walk.result;
    // This comes before the test of the element count, so cookies are looked for even when the
    // page has not grown since the last scan.
    if (tracker.HasTrackers())
        CheckCookies(DocumentUrl(document.get()).text, site);

    long count = 0;
    const winlib::ComPtr<IHTMLElementCollection> all = PageElements(document.get(), count);
    if (!all)
        return walk.result;

    // Unless a rescan is asked for, an equal count is taken as an unchanged page: after a walk
    // over 120 elements, a call that finds 120 again stops here, and one that finds 121 walks all
    // 121.
    if (!tracker.HasTrackers() || (!rescan && count == tracker.ElementCount())) {
        // Nothing new to walk; only movies that scripts put in are held back.
        if (flags.objectsOff)
            HoldMovies(tracker, all.get(), count);
        return walk.result;
    }
    tracker.SetElementCount(count);
    // Timers are stopped once for the whole document; ScanScript makes the status marks for them,
    // script by script.
    if (flags.timersOff)
        KillPageTimers(document.get());
    TakeMouseHandlers(document.get(), flags.mouseOff, m_status);
    for (long k = 0; k < count; ++k) {
        if (const winlib::ComPtr<IHTMLElement> element = ItemAt(all.get(), k))
            ScanElement(walk, element.get());
    }
    return walk.result;
}

void CPageScanner::HoldNewMovies(CFrameTracker& tracker)
{
    const winlib::ComPtr<IHTMLDocument2> document = tracker.Document();
    long count = 0;
    if (const winlib::ComPtr<IHTMLElementCollection> all = PageElements(document.get(), count))
        HoldMovies(tracker, all.get(), count);
}

// Reads no flags and always asks for the movie to be held, so callers must have settled beforehand
// that objects are off.
void CPageScanner::HoldMovies(CFrameTracker& tracker, IHTMLElementCollection* all, long count)
{
    for (long k = 0; k < count; ++k) {
        const winlib::ComPtr<IHTMLElement> element = ItemAt(all, k);
        if (element && As<IHTMLObjectElement>(element.get(), IID_IHTMLObjectElement))
            m_flash.Hold(tracker, element.get(), true);
    }
}

void CPageScanner::ScanElement(Walk& walk, IHTMLElement* element)
{
    // The first scanner to return true claims the element and the short circuit skips the others.
    // The two calls below run regardless, so an OBJECT element is looked at for Flash by
    // ScanObject and again as an ActiveX control by ScanTag.
    ScanObject(walk, element) || ScanMarquee(walk, element) || ScanScript(walk, element) ||
        ScanSound(walk, element) || ScanMeta(walk, element) || ScanImage(walk, element);
    ScanTag(walk, element);
    TakeMouseHandlers(element, walk.flags.mouseOff, m_status);
}

bool CPageScanner::ScanObject(Walk& walk, IHTMLElement* element)
{
    if (!As<IHTMLObjectElement>(element, IID_IHTMLObjectElement))
        return false;
    // Hold is called whatever the flag says. With objects allowed, its result only decides whether
    // Flash is marked as found; with objects off, no mark is made here.
    if (m_flash.Hold(walk.tracker, element, walk.flags.objectsOff) && !walk.flags.objectsOff)
        m_status.MarkFound(page_kind::kFlash);
    return true;
}

bool CPageScanner::ScanMarquee(Walk& walk, IHTMLElement* element)
{
    const auto marquee = As<IHTMLMarqueeElement>(element, IID_IHTMLMarqueeElement);
    if (!marquee)
        return false;
    if (walk.flags.marqueesOff)
        marquee->stop();
    Mark(page_kind::kMarquees, walk.flags.marqueesOff);
    return true;
}

bool CPageScanner::ScanScript(Walk& walk, IHTMLElement* element)
{
    const auto script = As<IHTMLScriptElement>(element, IID_IHTMLScriptElement);
    if (!script)
        return false;
    // Marked ahead of the test for seen addresses, so a script included twice is marked twice.
    Mark(page_kind::kScripts, walk.flags.scriptsOff);
    winlib::Bstr source;
    script->get_src(source.put());
    const std::string address = source.ToAddress().text;
    // A script without an address is inline, and only then is its text searched for timers:
    // "window.setTimeout(tick, 50)" is lowered and matches "settimeout". However many calls it
    // holds, the script gets one mark.
    if (address.empty()) {
        winlib::Bstr text;
        script->get_text(text.put());
        const std::string code = Lowered(text.ToString());
        if (code.find("setinterval") != std::string::npos || code.find("settimeout") != std::string::npos)
            Mark(page_kind::kTimers, walk.flags.timersOff);
        return true;
    }
    if (walk.tracker.IsSeenAddress(address))
        return true;
    walk.tracker.AddSeenAddress(address);
    // While the tracker's FastClick flag is set, a further script of that kind neither puts the
    // page back into the loading state nor reports an ad script again.
    if (ContainsNoCase(address, "fastclick") && !walk.tracker.IsFastClick()) {
        walk.tracker.SetFastClick(true);
        walk.tracker.SetPageState(CFrameTracker::kPageStateLoading);
        walk.result.adScriptSeen = true;
    }
    return true;
}

bool CPageScanner::ScanSound(Walk& walk, IHTMLElement* element)
{
    if (!As<IHTMLBGsound>(element, IID_IHTMLBGsound))
        return false;
    // The browser's own setting silences the sound; it is only reported here.
    Mark(page_kind::kBackgroundSound, walk.flags.soundsOff);
    return true;
}

bool CPageScanner::ScanMeta(Walk& walk, IHTMLElement* element)
{
    const auto meta = As<IHTMLMetaElement>(element, IID_IHTMLMetaElement);
    if (!meta)
        return false;
    winlib::Bstr equiv;
    // Other meta elements return false too and go on to ScanImage, which does not claim them.
    if (FAILED(meta->get_httpEquiv(equiv.put())) || !EqualsNoCase(equiv.ToString(), "refresh"))
        return false;
    // The mark is the only effect; nothing here stops the refresh.
    Mark(page_kind::kMetaRefresh, walk.flags.metaOff);
    return true;
}

bool CPageScanner::ScanImage(Walk& walk, IHTMLElement* element)
{
    const auto image = As<IHTMLImgElement>(element, IID_IHTMLImgElement);
    if (!image)
        return false;
    winlib::Bstr href;
    // A picture can come from another host with cookies of its own, so its address is checked as
    // well. No site is passed, which leaves the privacy records out of the check for each picture.
    if (SUCCEEDED(image->get_href(href.put())))
        CheckCookies(href.ToAddress().text, nullptr);
    winlib::Bstr dynsrc;
    winlib::Bstr mimeType;
    // Only a dynamic source of a sound type counts as a background sound; one of another type,
    // such as a video clip, falls through and is marked as an image.
    if (SUCCEEDED(image->get_dynsrc(dynsrc.put())) && dynsrc.length() &&
        SUCCEEDED(image->get_mimeType(mimeType.put())) && IsSoundType(mimeType.ToString())) {
        winlib::Bstr none("");
        // If the source cannot be replaced, the sound is marked as found even with sounds off,
        // because it is still in place.
        if (walk.flags.soundsOff && SUCCEEDED(image->put_dynsrc(none.get())))
            m_status.MarkTurnedOff(page_kind::kBackgroundSound);
        else
            m_status.MarkFound(page_kind::kBackgroundSound);
        return true;
    }
    Mark(page_kind::kImages, walk.flags.imagesOff);
    return true;
}

// Embedded controls and applets, whatever their interfaces, by their tags.
void CPageScanner::ScanTag(Walk& walk, IHTMLElement* element)
{
    winlib::Bstr tag;
    if (FAILED(element->get_tagName(tag.put())))
        return;
    // Every element passes here: its tag is compared as the page gave it, not converted.
    const std::wstring_view name(tag.get(), tag.length());
    const bool control = EqualsNoCase(name, "OBJECT") || EqualsNoCase(name, "EMBED");
    const bool applet = EqualsNoCase(name, "APPLET");
    if (control || applet) {
        const bool off = control ? walk.flags.activeXOff : walk.flags.javaOff;
        // An element keeps the record from the first walk that met it; a later walk adds none but
        // marks the kind again.
        if (!walk.tracker.FindObjectRecord(element))
            walk.tracker.AddObjectRecord(element, off ? 0 : 1, 0);
        Mark(control ? page_kind::kActiveX : page_kind::kJava, off);
    } else if (EqualsNoCase(name, "NOSCRIPT")) {
        m_status.MarkFound(page_kind::kNoScript);
    }
}

void CPageScanner::CheckCookies(const std::string& address, IUnknown* site)
{
    // This runs for every picture, so the lookups are made only while the cookie warning is on and
    // cookies have no mark yet, found or turned off. After the first mark, further calls cost only
    // these mask tests.
    const bool wanted = (m_status.Warnings() & WarnMeBit(page_kind::kCookies)) &&
                        !((m_status.TurnedOffMask() | m_status.FoundMask()) & page_kind::kCookies);
    // Either source is enough: the privacy records are asked first when there is a site, and the
    // address is tried if they show nothing.
    if (wanted && ((site && PrivacyRecordsShowCookies(site)) || HasCookies(address)))
        m_status.MarkFound(page_kind::kCookies);
}

// Goes by the setting alone, not by whether anything was really stopped. The sound branch of
// ScanImage makes its own marks because there the outcome counts.
void CPageScanner::Mark(DWORD kind, bool off)
{
    if (off)
        m_status.MarkTurnedOff(kind);
    else
        m_status.MarkFound(kind);
}
