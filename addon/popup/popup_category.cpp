/*
 * Turns a popup category code into its English display name, which the advanced add pane shows in
 * its type field. Codes not listed give "Unknown", never null, and the strings are literals that
 * callers must not free.
 */
#include "popup/popup_category.h"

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
