/*
 * Maps popup categories to list sections and back, keeping no state. Matching takes more
 * categories than adding: kCategorySecure, kCategoryExemptZone and kCategoryBlockList are looked
 * up in the Popup section but can neither add to it nor remove from it.
 */
#include "popup/lists/list_sections.h"

#include "popup/decision/popup_category.h"

bool UncrackableAddressesMatch(DWORD category) noexcept
{
    return category == kCategorySoftwareDownload || category == kCategoryCookieException;
}

std::optional<ListSection> MatchSectionFor(DWORD category) noexcept
{
    switch (category) {
    case kCategorySecure:
    case kCategoryExit:
    case kCategoryAutomatic:
    case kCategoryExemptZone:
    case kCategoryBlockList:
        return ListSection::Popup;
    case kCategorySoftwareDownload:
        return ListSection::Publisher;
    case kCategoryCookieException:
        return ListSection::Cookie;
    default:
        return std::nullopt;
    }
}

std::optional<ListSection> AddSectionFor(DWORD category) noexcept
{
    switch (category) {
    case kCategoryExit:
    case kCategoryAutomatic:
        return ListSection::Popup;
    case kCategorySoftwareDownload:
        return ListSection::Publisher;
    case kCategoryCookieException:
        return ListSection::Cookie;
    default:
        return std::nullopt;
    }
}

// Each result maps back to its own section: Popup gives kCategoryAutomatic, which MatchSectionFor
// and AddSectionFor both turn into Popup. UncrackableAddressesMatch is false for that one, true
// for the other two.
DWORD LoadCategoryOf(ListSection section) noexcept
{
    switch (section) {
    case ListSection::Publisher:
        return kCategorySoftwareDownload;
    case ListSection::Cookie:
        return kCategoryCookieException;
    case ListSection::Popup:
    default:
        return kCategoryAutomatic;
    }
}
