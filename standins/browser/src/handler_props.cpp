/*
 * Stores event handlers by property name and calls them. An entry made by Put holds either an
 * object or script text; Get returns whichever it is, while Handler offers only the object for
 * InvokeHandler to call.
 */
#include "handler_props.h"

#include "text_conversion.h"

namespace browser {

HRESULT CHandlerProps::Put(const std::string& name, const VARIANT& value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        m_props.erase(name);
        return S_OK;
    }
    Prop prop;
    if (value.vt == VT_DISPATCH) {
        if (!value.pdispVal) {
            m_props.erase(name);
            return S_OK;
        }
        prop.handler = value.pdispVal;
    } else if (value.vt == VT_BSTR) {
        prop.script = VariantText(&value);
    } else {
        // Other types, by-reference variants included, are refused and the earlier entry stays.
        return E_INVALIDARG;
    }
    m_props[name] = prop;
    return S_OK;
}

HRESULT CHandlerProps::Get(const std::string& name, VARIANT* value) const
{
    if (!value)
        return E_POINTER;
    ::VariantInit(value);
    auto it = m_props.find(name);
    if (it == m_props.end()) {
        value->vt = VT_NULL;
        return S_OK;
    }
    if (it->second.handler) {
        value->vt = VT_DISPATCH;
        value->pdispVal = it->second.handler.get();
        // The caller receives its own reference and must release it.
        value->pdispVal->AddRef();
        return S_OK;
    }
    value->vt = VT_BSTR;
    return ReturnBstr(it->second.script, &value->bstrVal);
}

// The pointer is borrowed from the map; an entry with script text gives null here although IsSet
// is true.
IDispatch* CHandlerProps::Handler(const std::string& name) const
{
    auto it = m_props.find(name);
    return it == m_props.end() ? nullptr : it->second.handler.get();
}

bool CHandlerProps::IsSet(const std::string& name) const { return m_props.count(name) != 0; }

void CHandlerProps::Set(const std::string& name, IDispatch* handler)
{
    Prop prop;
    prop.handler = handler;
    m_props[name] = prop;
}

void InvokeHandler(IDispatch* handler, IDispatch* eventObject)
{
    if (!handler)
        return;
    // Holds the handler during the call, because its code may replace or clear the property it
    // came from.
    winlib::ComPtr<IDispatch> keep(handler);
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_DISPATCH;
    arg.pdispVal = eventObject;
    DISPPARAMS params{eventObject ? &arg : nullptr, nullptr, eventObject ? 1u : 0u, 0};
    VARIANT result;
    ::VariantInit(&result);
    // The result is discarded, so a failing handler does not stop the caller.
    handler->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    ::VariantClear(&result);
}

} // namespace browser
