// Which of the browser's dialogs a system dialog is, from its title and its children, by
// the localised texts. The facts are read from the window once (ReadDialogLooks) and judged
// as plain values.
#pragma once

#include "foundation/plain_types.h"

#include <string>
#include <vector>

enum class StaticIcon { None, Question, Exclamation, Other };

struct StaticChild {
    std::string text;
    bool isIcon = false; // SS_ICON
    StaticIcon icon = StaticIcon::None;
};

struct DialogLooks {
    std::string title;
    std::vector<StaticChild> statics; // the "Static" children in creation order
    bool hasChildId4 = false;
    bool hasTreeView = false;
    bool hasEdit = false;
};

// The texts the recognition compares with (see CAWLocaleStuff).
struct DialogTexts {
    std::string ieDialog;
    std::string useless;
    std::string addFavorite;
    std::string homePage;
    std::string homePageMsg; // lowered
    std::string explorerUserPrompt;
    std::string scriptPrompt;
    std::string vbScript;
    std::string closePrompt;
};

// The ActiveX warning that says only that controls were not run.
bool IsUselessWarning(const DialogLooks& looks, const DialogTexts& texts);
// The script dialog kind (alert, query, prompt, VBScript, "Set Home Page"), or 0 when the
// dialog is none of them or must never be closed (the close-window question, a box with
// a button of id 4).
DWORD ScriptDialogKind(const DialogLooks& looks, const DialogTexts& texts);
bool IsAddFavorite(const DialogLooks& looks, const DialogTexts& texts);
