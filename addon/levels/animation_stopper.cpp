#include "levels/animation_stopper.h"

#include "levels/flash_movie.h"
#include "levels/page_kinds.h"
#include "levels/page_timers.h"
#include "winlib/variant.h"

namespace {

bool StopMarquees(IHTMLDocument2* document)
{
    winlib::ComPtr<IHTMLElementCollection> all;
    winlib::ComPtr<IDispatch> found;
    winlib::Variant tag = winlib::Variant::FromString("MARQUEE");
    if (FAILED(document->get_all(all.put())) || !all || FAILED(all->tags(*tag.get(), found.put())) || !found)
        return false;
    const auto marquees = winlib::QueryAs<IHTMLElementCollection>(found.get(), IID_IHTMLElementCollection);
    long count = 0;
    if (!marquees || FAILED(marquees->get_length(&count)))
        return false;
    bool stopped = false;
    for (long k = 0; k < count; ++k) {
        winlib::Variant position = winlib::Variant::FromLong(k);
        winlib::Variant none;
        winlib::ComPtr<IDispatch> item;
        if (FAILED(marquees->item(*position.get(), *none.get(), item.put())) || !item)
            continue;
        if (const auto marquee = winlib::QueryAs<IHTMLMarqueeElement>(item.get(), IID_IHTMLMarqueeElement))
            stopped = SUCCEEDED(marquee->stop()) || stopped;
    }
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
    const winlib::ComPtr<IHTMLDocument2> document = tracker.Document();
    if (!document)
        return stopped;
    KillPageTimers(document.get());
    if (StopMarquees(document.get()))
        stopped |= page_kind::kMarquees;
    return stopped;
}
