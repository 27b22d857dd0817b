#pragma once

#include "scenario.h"

#include "winlib/com_object.h"

#include <oaidl.h>

#include <memory>
#include <vector>

namespace browser {

class CDocument;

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
