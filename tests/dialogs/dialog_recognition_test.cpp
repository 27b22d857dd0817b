#include "dialogs/dialog_kind.h"
#include "dialogs/dialog_recognition.h"

#include <gtest/gtest.h>

namespace {

DialogTexts English()
{
    DialogTexts texts;
    texts.ieDialog = "Microsoft Internet Explorer";
    texts.useless = "Your current security settings prohibit running ActiveX controls on this page.";
    texts.addFavorite = "Add Favorite";
    texts.homePage = "Home Page";
    texts.homePageMsg = "would you like to set your home page to ";
    texts.explorerUserPrompt = "Explorer User Prompt";
    texts.scriptPrompt = "Script Prompt:";
    texts.vbScript = "VBScript:";
    texts.closePrompt = "Do you want to close this window?";
    return texts;
}

StaticChild Text(const char* text)
{
    StaticChild child;
    child.text = text;
    return child;
}

StaticChild Icon(StaticIcon icon)
{
    StaticChild child;
    child.isIcon = true;
    child.icon = icon;
    return child;
}

DialogLooks Box(const char* title, std::vector<StaticChild> statics, bool childId4 = false)
{
    DialogLooks looks;
    looks.title = title;
    looks.statics = std::move(statics);
    looks.hasChildId4 = childId4;
    return looks;
}

} // namespace

TEST(DialogRecognition, ScriptDialogKinds)
{
    const DialogTexts texts = English();
    const struct {
        const char* what;
        DialogLooks looks;
        DWORD kind;
    } cases[] = {
        {"alert", Box("Microsoft Internet Explorer", {Icon(StaticIcon::Exclamation), Text("Hi")}), kDialogAlert},
        {"confirm", Box("Microsoft Internet Explorer", {Text("Sure?"), Icon(StaticIcon::Question)}), kDialogQuery},
        {"first icon decides", Box("Microsoft Internet Explorer", {Icon(StaticIcon::Other), Icon(StaticIcon::Question)}),
         kDialogNotClosable},
        {"no icon", Box("Microsoft Internet Explorer", {Text("Hi")}), kDialogNotClosable},
        {"close question", Box("Microsoft Internet Explorer", {Icon(StaticIcon::Question), Text("Do you want to close this window?")}),
         kDialogNotClosable},
        {"button id 4", Box("Microsoft Internet Explorer", {Icon(StaticIcon::Exclamation)}, true), kDialogNotClosable},
        {"title case counts", Box("microsoft internet explorer", {Icon(StaticIcon::Exclamation)}), kDialogNotClosable},
        {"VBScript", Box("VBScript: Message", {Text("Hello")}), kDialogVBScript},
        {"prompt", Box("Explorer User Prompt", {Text("Script Prompt:"), Text("Name?")}), kDialogPrompt},
        {"prompt label must be exact", Box("Explorer User Prompt", {Text("Script Prompt: x")}), kDialogNotClosable},
        {"home page", Box("Home Page", {Icon(StaticIcon::Question), Text("Would you like to set your home page to \"x\"?")}),
         kDialogHomePage},
        {"home page text third", Box("Home Page", {Text("a"), Text("b"), Text("Would you like to set your home page to")}),
         kDialogNotClosable},
        {"other title", Box("Notepad", {Icon(StaticIcon::Exclamation)}), kDialogNotClosable},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ScriptDialogKind(each.looks, texts), each.kind) << each.what;
}

TEST(DialogRecognition, UselessWarningAndAddFavorite)
{
    const DialogTexts texts = English();
    EXPECT_TRUE(IsUselessWarning(
        Box("Microsoft Internet Explorer", {Icon(StaticIcon::Exclamation), Text("YOUR current security settings prohibit "
                                                                                "running ActiveX controls on this page. More.")}),
        texts));
    EXPECT_FALSE(IsUselessWarning(Box("Microsoft Internet Explorer", {Text("Something else")}), texts));
    EXPECT_FALSE(IsUselessWarning(Box("Other", {Text(texts.useless.c_str())}), texts));

    DialogLooks favorite = Box("add favorite", {});
    favorite.hasTreeView = true;
    favorite.hasEdit = true;
    EXPECT_TRUE(IsAddFavorite(favorite, texts)) << "the title is compared without case";
    favorite.hasTreeView = false;
    EXPECT_FALSE(IsAddFavorite(favorite, texts));
}
