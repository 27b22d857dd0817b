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
    // The loaded document's OBJECT elements that have no running control and a code base:
    // for each, the browser's "Security Warning" asks whether to install the signed
    // software (the element's publisher= and program= attributes name it).
    static void OfferInstalls(CDocument& document);
};

} // namespace browser
