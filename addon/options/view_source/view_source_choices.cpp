#include "options/view_source/view_source_choices.h"

#include "foundation/settings.h"

ViewSourceChoices StoredViewSourceChoices()
{
    const DWORD prefs = ReadSetting(setting::ViewSourcePrefs);
    ViewSourceChoices choices;
    choices.html = (prefs & view_source_bit::kHtml) != 0;
    choices.scripts = (prefs & view_source_bit::kScripts) != 0;
    choices.styleSheets = (prefs & view_source_bit::kStyleSheets) != 0;
    choices.program = ReadSetting(setting::VSProgram);
    return choices;
}

bool AskWhichSourceToView()
{
    return (ReadSetting(setting::ViewSourcePrefs) & view_source_bit::kDontAsk) == 0;
}
