/*
 * Stops what moves in one frame's page and reports the kinds stopped as bit flags. Movies come
 * from the tracker's records, while timers and marquees are reached through the document.
 */
#include "levels/animation_stopper.h"

#include "levels/element_walk.h"
#include "levels/flash_movie.h"
#include "levels/page_kinds.h"
#include "levels/page_timers.h"
#include "winlib/variant.h"

namespace {

bool StopMarquees(IHTMLDocument2* document)
{
    long count = 0;
    const winlib::ComPtr<IHTMLElementCollection> all = PageElements(document, count);
    winlib::ComPtr<IDispatch> found;
    winlib::Variant tag = winlib::Variant::FromString("MARQUEE");
    // A page whose marquee collection cannot be had counts as having none stopped.
    if (!all || FAILED(all->tags(*tag.get(), found.put())) || !found)
        return false;
    bool stopped = false;
    const auto marquees = winlib::QueryAs<IHTMLElementCollection>(found.get(), IID_IHTMLElementCollection);
    ForEachElement(marquees.get(), [&](IDispatch* item) {
        // stop() stands left of the || so that it runs for each marquee; with the operands
        // swapped, the first success would skip the rest.
        if (const auto marquee = winlib::QueryAs<IHTMLMarqueeElement>(item, IID_IHTMLMarqueeElement))
            stopped = SUCCEEDED(marquee->stop()) || stopped;
    });
    return stopped;
}

} // namespace

DWORD StopFrameAnimations(CFrameTracker& tracker)
{
    DWORD stopped = 0;
    for (const auto& record : tracker.FlashRecords()) {
        if (const std::optional<CFlashMovie> movie = CFlashMovie::Of(record->Element())) {
            movie->Stop();
            stopped |= page_kind::kFlash;
        }
    }
    // Without a document the movies stopped above are still reported.
    const winlib::ComPtr<IHTMLDocument2> document = tracker.Document();
    if (!document)
        return stopped;
    KillPageTimers(document.get());
    if (StopMarquees(document.get()))
        stopped |= page_kind::kMarquees;
    return stopped;
}
