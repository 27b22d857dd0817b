// The kinds of dialog the add-on closes when nobody asked for them. The values travel in
// every decision request and map the log's "lumavale-dialog:" names back, so they never change.
#pragma once

#include "foundation/plain_types.h"

enum DialogKind : DWORD {
    kDialogNotClosable = 0,
    kDialogAddFavorite = 1,
    kDialogAlert = 2,
    kDialogQuery = 3,
    kDialogPrompt = 4,
    kDialogHtml = 5,
    kDialogHomePage = 6,
    kDialogVBScript = 7,
    kDialogCertificate = 8,
    kDialogScriptError = 9,
};

// The kind's bit in setting CloseScrAndFav; 0 for a kind without one.
DWORD CloseBitOf(DWORD kind) noexcept;
// The name after "lumavale-dialog:" under which a closed dialog of the kind is logged.
const char* LogKeywordOf(DWORD kind) noexcept;
