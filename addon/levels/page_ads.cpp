/*
 * Searches a page for elements whose ids are on one of two fixed lists and hides every match.
 * Reporting is a separate step: HideAdBoxes only tells whether there was a match, and
 * ReportClosedAd then records one closed ad and plays the sound.
 */
#include "levels/page_ads.h"

#include "foundation/no_case.h"
#include "foundation/sounds.h"
#include "foundation/utilities.h"
#include "levels/element_walk.h"
#include "popup/decision/frameless_suppression.h"
#include "popup/decision/popup_category.h"
#include "resources/resource.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kGeoCitiesIds[] = {"yl0", "yl1", "yl2", "yl3", "yl4"};
constexpr const char* kFastClickIds[] = {"fx", "fx2", "sm", "tv", "tv1"};
// A box's id once it is hidden.
constexpr char kHiddenId[] = "XXX";

bool IsAdBoxId(const std::string& id, AdKind kind)
{
    // The whole id must match, in any case: "YL0" is a GeoCities box, "yl5" and "yl01" are not.
    const auto matches = [&](const char* name) { return EqualsNoCase(id, name); };
    return kind == AdKind::GeoCities ? std::any_of(std::begin(kGeoCitiesIds), std::end(kGeoCitiesIds), matches)
                                     : std::any_of(std::begin(kFastClickIds), std::end(kFastClickIds), matches);
}

void HideBox(IHTMLElement* element)
{
    winlib::ComPtr<IHTMLStyle> style;
    if (SUCCEEDED(element->get_style(style.put())) && style) {
        winlib::Bstr hidden("hidden");
        style->put_visibility(hidden.get());
    }
    // The new id is on neither list, so a later search of the same page passes this box by. It is
    // set even when the style could not be reached.
    winlib::Bstr renamed(kHiddenId);
    element->put_id(renamed.get());
}

} // namespace

bool HideAdBoxes(IHTMLDocument2* document, AdKind kind)
{
    bool found = false;
    ForEachElement(document, [&](IDispatch* item) {
        const auto element = winlib::QueryAs<IHTMLElement>(item, IID_IHTMLElement);
        winlib::Bstr id;
        if (!element || FAILED(element->get_id(id.put())) || !IsAdBoxId(id.ToString(), kind))
            return;
        HideBox(element.get());
        // Several boxes on one page still give a single true.
        found = true;
    });
    return found;
}

void ReportClosedAd(AdKind kind, const std::string& origin, HWND toolbar)
{
    RecordFramelessSuppression(kCategoryAutomatic, origin,
                               LoadResourceString(kind == AdKind::GeoCities ? IDS_AD_GEOCITIES : IDS_AD_FASTCLICK),
                               toolbar, toolbar);
    PlayPopupSound(false);
}
