// The on... handler properties of an element, a document or a window (onclick,
// onmouseover, onload...): a VARIANT each, empty until set. Setting one to null
// removes it, as the page object model does.
#pragma once

#include "winlib/com_ptr.h"

#include <oaidl.h>

#include <map>
#include <string>

namespace browser {

class CHandlerProps {
public:
    HRESULT Put(const std::string& name, const VARIANT& value);
    HRESULT Get(const std::string& name, VARIANT* value) const;
    // The handler to invoke, null when none is set (or it is script text we do not run).
    IDispatch* Handler(const std::string& name) const;
    bool IsSet(const std::string& name) const;
    void Set(const std::string& name, IDispatch* handler);
    void Clear() { m_props.clear(); }

private:
    struct Prop {
        winlib::ComPtr<IDispatch> handler;
        std::string script;
    };
    std::map<std::string, Prop> m_props;
};

// Calls a handler as the page object model calls event handlers; the event object is
// the one argument (attachEvent handlers), or none (property handlers).
void InvokeHandler(IDispatch* handler, IDispatch* eventObject);

} // namespace browser
