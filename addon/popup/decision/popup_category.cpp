/*
 * Maps category codes to their names and back. CategoryFromName compares against what CategoryName
 * returns, so each text exists once; changing one makes names already stored in a log read as
 * kCategoryUnknown.
 */
#include "popup/decision/popup_category.h"

#include "foundation/no_case.h"

namespace {

// The named categories, in the order a stored name is compared with them.
constexpr PopupCategory kNamedCategories[] = {
    kCategoryControlKey, kCategorySecure,  kCategoryExit,   kCategoryInteraction,      kCategoryAutomatic,
    kCategoryNested,     kCategoryExemptZone, kCategorySoftwareDownload, kCategoryBlockList,
};

} // namespace

const char* CategoryName(DWORD category) noexcept
{
    switch (category) {
    case kCategoryControlKey:
        return "Control Key";
    case kCategorySecure:
        return "Secure";
    case kCategoryExit:
        return "Exit";
    case kCategoryInteraction:
        return "Interaction";
    case kCategoryAutomatic:
        return "Automatic";
    case kCategoryNested:
        return "Nested";
    case kCategoryExemptZone:
        return "ExemptZone";
    case kCategorySoftwareDownload:
        return "Software download";
    case kCategoryBlockList:
        return "Block List";
    default:
        return "Unknown";
    }
}

DWORD CategoryFromName(const char* name) noexcept
{
    if (!name)
        return kCategoryUnknown;
    // A category must be in this table as well as in the switch, or its name will not be found
    // again. "software DOWNLOAD" gives 9.
    for (const PopupCategory category : kNamedCategories) {
        if (EqualsNoCase(name, CategoryName(category)))
            return category;
    }
    return kCategoryUnknown;
}
