// What the scenario's pages do in their handlers: open windows, raise script
// dialogs, navigate, close, go full screen, resize. The stand-in runs no script
// language; these actions stand for the scripts a page would run.
#pragma once

#include "scenario.h"

#include "winlib/com_object.h"

#include <oaidl.h>

#include <memory>
#include <vector>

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

// The handler object the page's scenario handlers are installed as (element.onclick,
// window.onload...), so that the add-on sees them set and can remove them.
class CScenarioHandler : public winlib::ComObject<CScenarioHandler, IDispatch> {
public:
    explicit CScenarioHandler(std::shared_ptr<CDocument*> document) : m_document(std::move(document)) {}
    static const winlib::InterfaceTable& InterfaceMap();

    void Add(const ActionDef& action) { m_actions.push_back(action); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    std::shared_ptr<CDocument*> m_document;
    std::vector<ActionDef> m_actions;
};

} // namespace browser
