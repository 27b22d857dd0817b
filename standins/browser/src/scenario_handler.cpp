/*
 * Runs a list of scenario actions when a page event calls this COM object. Calls arrive through
 * Invoke, which reads the document from a shared cell and passes the stored actions to CPageScript
 * in the order Add received them.
 */
#include "scenario_handler.h"

#include "dom_document.h"
#include "page_script.h"

namespace browser {

const winlib::InterfaceTable& CScenarioHandler::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CScenarioHandler, IDispatch>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CScenarioHandler::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CScenarioHandler::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CScenarioHandler::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP CScenarioHandler::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*)
{
    if (result)
        ::VariantInit(result);
    // The shared cell may hold null; the event then succeeds and runs nothing.
    CDocument* document = *m_document;
    if (!document)
        return S_OK;
    winlib::ComPtr<CDocument> keep(document);
    const std::vector<ActionDef> actions = m_actions; // a handler may remove this object
    for (const ActionDef& action : actions) {
        // Tested before each action, so one that closes the document stops those after it.
        if (document->IsClosed())
            break;
        CPageScript::Run(*document, action);
    }
    return S_OK;
}

} // namespace browser
