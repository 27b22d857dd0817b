#include "dialogs/dialog_recognition.h"

#include "dialogs/dialog_kind.h"
#include "foundation/no_case.h"

#include <windows.h>

namespace {

// The system's lowering, as the stored "Set Home Page" text was lowered: letters beyond
// ASCII count too.
std::string Lowered(std::string text)
{
    if (!text.empty())
        ::CharLowerA(text.data());
    return text;
}

bool HasStaticWithText(const DialogLooks& looks, const std::string& text)
{
    for (const StaticChild& child : looks.statics) {
        if (child.text == text)
            return true;
    }
    return false;
}

DWORD MessageBoxKind(const DialogLooks& looks, const DialogTexts& texts)
{
    if (looks.hasChildId4 || HasStaticWithText(looks, texts.closePrompt))
        return kDialogNotClosable;
    for (const StaticChild& child : looks.statics) {
        if (!child.isIcon)
            continue;
        switch (child.icon) {
        case StaticIcon::Question: return kDialogQuery;
        case StaticIcon::Exclamation: return kDialogAlert;
        default: return kDialogNotClosable;
        }
    }
    return kDialogNotClosable;
}

bool StaticContainsLowered(const StaticChild& child, const std::string& loweredPart)
{
    return !loweredPart.empty() && Lowered(child.text).find(loweredPart) != std::string::npos;
}

} // namespace

bool IsUselessWarning(const DialogLooks& looks, const DialogTexts& texts)
{
    if (looks.title != texts.ieDialog || texts.useless.empty())
        return false;
    const std::string useless = Lowered(texts.useless);
    for (const StaticChild& child : looks.statics) {
        if (StaticContainsLowered(child, useless))
            return true;
    }
    return false;
}

DWORD ScriptDialogKind(const DialogLooks& looks, const DialogTexts& texts)
{
    if (looks.title == texts.ieDialog)
        return MessageBoxKind(looks, texts);
    if (!texts.vbScript.empty() && looks.title.compare(0, texts.vbScript.size(), texts.vbScript) == 0)
        return kDialogVBScript;
    if (looks.title == texts.explorerUserPrompt && HasStaticWithText(looks, texts.scriptPrompt))
        return kDialogPrompt;
    if (looks.title == texts.homePage) {
        for (size_t i = 0; i < looks.statics.size() && i < 2; ++i) {
            if (StaticContainsLowered(looks.statics[i], texts.homePageMsg))
                return kDialogHomePage;
        }
    }
    return kDialogNotClosable;
}

bool IsAddFavorite(const DialogLooks& looks, const DialogTexts& texts)
{
    return !texts.addFavorite.empty() && EqualsNoCase(looks.title, texts.addFavorite) && looks.hasTreeView &&
           looks.hasEdit;
}
