// Why a page wants a new window. The codes are stored in hand-off records and matched
// against list entries, so they never change.
#pragma once

#include "foundation/plain_types.h"

enum PopupCategory : DWORD {
    kCategoryUnknown = 0,
    kCategoryControlKey = 1,
    kCategorySecure = 2,
    kCategoryExit = 3,
    kCategoryInteraction = 4,
    kCategoryAutomatic = 5,
    kCategoryNested = 7,
    kCategoryExemptZone = 8,
    kCategorySoftwareDownload = 9,
    kCategoryCookieException = 10, // site list section of the cookie-delete exceptions
    kCategoryBlockList = 11,
};

// The name shown in dialogs and stored in the log; "Unknown" for 0, 6, 10 and any code
// outside the table.
const char* CategoryName(DWORD category) noexcept;
// The code of a stored name, compared without regard to case; 0 for any text that names
// none of the categories (also "Unknown").
DWORD CategoryFromName(const char* name) noexcept;
