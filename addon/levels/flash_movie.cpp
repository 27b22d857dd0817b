#include "levels/flash_movie.h"

#include "winlib/bstr.h"
#include "winlib/variant.h"

namespace {

// The interface that tells a Flash movie's control from other controls.
constexpr IID kShockwaveFlashIid = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

} // namespace

std::optional<CFlashMovie> CFlashMovie::Of(IHTMLElement* element)
{
    const auto object = winlib::QueryAs<IHTMLObjectElement>(element, IID_IHTMLObjectElement);
    winlib::ComPtr<IDispatch> control;
    if (!object || FAILED(object->get_object(control.put())) || !control)
        return std::nullopt;
    return OfControl(control.get());
}

std::optional<CFlashMovie> CFlashMovie::OfControl(IDispatch* control)
{
    if (!control)
        return std::nullopt;
    const winlib::ComPtr<IUnknown> flash = winlib::QueryAs<IUnknown>(control, kShockwaveFlashIid);
    const auto oleObject = winlib::QueryAs<IOleObject>(control, IID_IOleObject);
    if (!flash || !oleObject)
        return std::nullopt;
    return CFlashMovie(winlib::ComPtr<IDispatch>(control));
}

bool CFlashMovie::IsSited() const
{
    const auto oleObject = winlib::QueryAs<IOleObject>(m_control.get(), IID_IOleObject);
    winlib::ComPtr<IOleClientSite> site;
    return oleObject && SUCCEEDED(oleObject->GetClientSite(site.put())) && site;
}

HRESULT CFlashMovie::Call(const wchar_t* name, WORD kind, VARIANT* args, UINT count, VARIANT* result) const
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = m_control->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args, kind == DISPATCH_PROPERTYPUT ? &named : nullptr, count,
                      kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
    return m_control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, nullptr, nullptr);
}

void CFlashMovie::CallMethod(const wchar_t* name) const
{
    Call(name, DISPATCH_METHOD, nullptr, 0, nullptr);
}

long CFlashMovie::ReadyState() const
{
    winlib::Variant value;
    if (FAILED(Call(L"ReadyState", DISPATCH_PROPERTYGET, nullptr, 0, value.put())) ||
        FAILED(::VariantChangeType(value.get(), value.get(), 0, VT_I4)))
        return -1;
    return V_I4(value.get());
}

std::string CFlashMovie::Movie() const
{
    winlib::Variant value;
    if (FAILED(Call(L"Movie", DISPATCH_PROPERTYGET, nullptr, 0, value.put())) || value.type() != VT_BSTR)
        return std::string();
    return winlib::Bstr::BstrToString(V_BSTR(value.get()));
}

bool CFlashMovie::SetMovie(const std::string& address) const
{
    winlib::Variant value = winlib::Variant::FromString(address);
    return SUCCEEDED(Call(L"Movie", DISPATCH_PROPERTYPUT, value.get(), 1, nullptr));
}

std::optional<std::string> CFlashMovie::WindowMode() const
{
    winlib::Variant value;
    if (FAILED(Call(L"WMode", DISPATCH_PROPERTYGET, nullptr, 0, value.put())) || value.type() != VT_BSTR)
        return std::nullopt;
    return winlib::Bstr::BstrToString(V_BSTR(value.get()));
}

void CFlashMovie::Stop() const { CallMethod(L"Stop"); }
void CFlashMovie::Play() const { CallMethod(L"Play"); }
void CFlashMovie::Rewind() const { CallMethod(L"Rewind"); }

void CFlashMovie::Zoom(long percent) const
{
    winlib::Variant value = winlib::Variant::FromLong(percent);
    Call(L"Zoom", DISPATCH_METHOD, value.get(), 1, nullptr);
}

void CFlashMovie::TPlay(const std::string& target) const
{
    winlib::Variant value = winlib::Variant::FromString(target);
    Call(L"TPlay", DISPATCH_METHOD, value.get(), 1, nullptr);
}

void CFlashMovie::SetMenu(bool full) const
{
    winlib::Variant value = winlib::Variant::FromBool(full);
    Call(L"Menu", DISPATCH_PROPERTYPUT, value.get(), 1, nullptr);
}

void CFlashMovie::SetPlaying(bool playing) const
{
    winlib::Variant value = winlib::Variant::FromBool(playing);
    Call(L"Playing", DISPATCH_PROPERTYPUT, value.get(), 1, nullptr);
}
