// The IEnumString of GetZoneMappings: a snapshot of the patterns, handed out one
// CoTaskMemAlloc'd wide string at a time.
#pragma once

#include "winlib/com_object.h"

#include <objidl.h>

#include <string>
#include <vector>

namespace zones {

class CStringEnum : public winlib::ComObject<CStringEnum, IEnumString> {
public:
    explicit CStringEnum(std::vector<std::wstring> strings);

    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP Next(ULONG count, LPOLESTR* strings, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumString** clone) override;

private:
    std::vector<std::wstring> m_strings;
    std::size_t m_next = 0;
};

} // namespace zones
