#include "dialogs/dialog_kind.h"

DWORD CloseBitOf(DWORD kind) noexcept
{
    switch (kind) {
    case kDialogAddFavorite: return 0x01;
    case kDialogAlert: return 0x02;
    case kDialogQuery: return 0x04;
    case kDialogPrompt: return 0x08;
    case kDialogHtml: return 0x10;
    case kDialogHomePage: return 0x20;
    case kDialogVBScript: return 0x40;
    case kDialogScriptError: return 0x80;
    default: return 0;
    }
}

const char* LogKeywordOf(DWORD kind) noexcept
{
    switch (kind) {
    case kDialogAddFavorite: return "favorites";
    case kDialogAlert: return "alert";
    case kDialogQuery: return "query";
    case kDialogPrompt: return "prompt";
    case kDialogHtml: return "html";
    case kDialogHomePage: return "homepage";
    case kDialogVBScript: return "VBprompt";
    case kDialogCertificate: return "ActiveX";
    case kDialogScriptError: return "ScriptError";
    default: return "";
    }
}
