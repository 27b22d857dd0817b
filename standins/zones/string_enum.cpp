#include "string_enum.h"

#include "unexpected_call.h"

#include <cstring>
#include <utility>

namespace zones {

CStringEnum::CStringEnum(std::vector<std::wstring> strings) : m_strings(std::move(strings)) {}

const winlib::InterfaceTable& CStringEnum::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CStringEnum, IEnumString>(IID_IEnumString),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CStringEnum::Next(ULONG count, LPOLESTR* strings, ULONG* fetched)
{
    if (!strings || (count > 1 && !fetched))
        return E_POINTER;
    ULONG given = 0;
    for (; given < count && m_next < m_strings.size(); ++given, ++m_next) {
        const std::wstring& text = m_strings[m_next];
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
        if (!copy) {
            for (ULONG i = 0; i < given; ++i) {
                ::CoTaskMemFree(strings[i]);
                strings[i] = nullptr;
            }
            m_next -= given;
            if (fetched)
                *fetched = 0;
            return E_OUTOFMEMORY;
        }
        std::memcpy(copy, text.c_str(), bytes);
        strings[given] = copy;
    }
    if (fetched)
        *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

STDMETHODIMP CStringEnum::Skip(ULONG)
{
    return UnexpectedCall("IEnumString::Skip");
}

STDMETHODIMP CStringEnum::Reset()
{
    m_next = 0;
    return S_OK;
}

STDMETHODIMP CStringEnum::Clone(IEnumString** clone)
{
    if (clone)
        *clone = nullptr;
    return UnexpectedCall("IEnumString::Clone");
}

} // namespace zones
