// The control's automation surface: the properties and methods the add-on calls, by name.
#include "flash_control.h"

#include "winlib/bstr.h"

#include <string>

namespace flash {

namespace {

enum Member : DISPID {
    kReadyState = 1,
    kMovie,
    kWMode,
    kPlaying,
    kMenu,
    kPlay,
    kStop,
    kRewind,
    kZoom,
    kTPlay,
};

struct Name {
    const wchar_t* text;
    DISPID id;
};

constexpr Name kNames[] = {
    {L"ReadyState", kReadyState}, {L"Movie", kMovie}, {L"WMode", kWMode},   {L"Playing", kPlaying},
    {L"Menu", kMenu},             {L"Play", kPlay},   {L"Stop", kStop},     {L"Rewind", kRewind},
    {L"Zoom", kZoom},             {L"TPlay", kTPlay},
};

const char* NameOf(DISPID id)
{
    static const char* const names[] = {"", "ReadyState", "Movie", "WMode", "Playing", "Menu",
                                        "Play", "Stop", "Rewind", "Zoom", "TPlay"};
    return id >= kReadyState && id <= kTPlay ? names[id] : "?";
}

// The argument as text, as a scenario reads it.
std::string Text(const VARIANT& value)
{
    if (V_VT(&value) == VT_BOOL)
        return V_BOOL(&value) != VARIANT_FALSE ? "true" : "false";
    VARIANT copy;
    ::VariantInit(&copy);
    if (FAILED(::VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return "?";
    std::string text = winlib::Bstr::BstrToString(V_BSTR(&copy));
    ::VariantClear(&copy);
    return text;
}

bool Truth(const VARIANT& value)
{
    VARIANT copy;
    ::VariantInit(&copy);
    if (FAILED(::VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, VT_BOOL)))
        return false;
    return V_BOOL(&copy) != VARIANT_FALSE;
}

HRESULT ReturnString(const std::string& text, VARIANT* result)
{
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = winlib::Bstr(text).release();
    return S_OK;
}

} // namespace

STDMETHODIMP CFlashControl::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CFlashControl::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CFlashControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    for (UINT k = 0; k < count; ++k)
        ids[k] = DISPID_UNKNOWN;
    for (const Name& name : kNames) {
        if (names[0] && ::lstrcmpiW(names[0], name.text) == 0) {
            ids[0] = name.id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CFlashControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*)
{
    if (!params)
        return E_INVALIDARG;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        return params->cArgs == 1 ? Put(id, params->rgvarg[0]) : DISP_E_BADPARAMCOUNT;
    if ((flags & DISPATCH_PROPERTYGET) && params->cArgs == 0 && id <= kMenu) {
        if (!result)
            return E_POINTER;
        ::VariantInit(result);
        return Get(id, result);
    }
    return Call(id, *params);
}

HRESULT CFlashControl::Get(DISPID id, VARIANT* result)
{
    Record(std::string("get ") + NameOf(id));
    switch (id) {
    case kReadyState:
        // The movie loads at once: complete as soon as it has one.
        V_VT(result) = VT_I4;
        V_I4(result) = m_movie.empty() ? 0 : 4;
        return S_OK;
    case kMovie:
        return ReturnString(m_movie, result);
    case kWMode:
        return ReturnString(m_windowMode, result);
    case kPlaying:
    case kMenu:
        V_VT(result) = VT_BOOL;
        V_BOOL(result) = (id == kPlaying ? m_playing : m_menu) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CFlashControl::Put(DISPID id, const VARIANT& value)
{
    Record(std::string(NameOf(id)) + "=" + Text(value));
    switch (id) {
    case kMovie:
        m_movie = Text(value);
        return S_OK;
    case kWMode:
        m_windowMode = Text(value);
        return S_OK;
    case kPlaying:
        m_playing = Truth(value);
        return S_OK;
    case kMenu:
        m_menu = Truth(value);
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT CFlashControl::Call(DISPID id, const DISPPARAMS& params)
{
    const bool oneArgument = id == kZoom || id == kTPlay;
    if (id < kPlay || id > kTPlay)
        return DISP_E_MEMBERNOTFOUND;
    if (params.cArgs != (oneArgument ? 1u : 0u))
        return DISP_E_BADPARAMCOUNT;
    Record(oneArgument ? std::string(NameOf(id)) + "(" + Text(params.rgvarg[0]) + ")" : NameOf(id));
    if (id == kPlay)
        m_playing = true;
    else if (id == kStop)
        m_playing = false;
    return S_OK;
}

} // namespace flash
