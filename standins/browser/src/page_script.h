// What the scenario's pages do in their handlers: open windows, raise script
// dialogs, navigate, close, go full screen, resize. The stand-in runs no script
// language; these actions stand for the scripts a page would run.
#pragma once

#include "scenario.h"

#include <string>

namespace browser {

class CDocument;
class CWebBrowser;

class CPageScript {
public:
    static void Run(CDocument& document, const ActionDef& action);
    // window.open semantics: a target naming a frame or a window navigates it; any
    // other name, "_blank" or none asks for a new window.
    static void Open(CWebBrowser& requester, const std::string& url, const std::string& target, int width,
                     int height);
    // A script text given to setTimeout and friends; only alert/confirm/prompt("...")
    // are understood, anything else is recorded as run.
    static void RunScriptText(CDocument& document, const std::string& script);
};

} // namespace browser
