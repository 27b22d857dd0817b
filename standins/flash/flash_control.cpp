#include "flash_control.h"

#include "flash_ids.h"

namespace flash {

namespace {

void WriteTranscript(const char* kind, const std::string& text)
{
    using Writer = void(WINAPI*)(const char*, int, const char*);
    static const Writer writer =
        reinterpret_cast<Writer>(::GetProcAddress(::GetModuleHandleA(nullptr), "BrowserTranscriptWrite"));
    if (writer)
        writer(kind, 0, text.c_str());
    else
        ::OutputDebugStringA((text + "\n").c_str());
}

} // namespace

const winlib::InterfaceTable& CFlashControl::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CFlashControl, IDispatch>(IID_IDispatch),
        winlib::InterfaceEntryOf<CFlashControl, IDispatch>(kMovieIid),
        winlib::InterfaceEntryOf<CFlashControl, IOleObject>(IID_IOleObject),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

void CFlashControl::Record(const std::string& call) const
{
    WriteTranscript("flash", "flash " + (m_movie.empty() ? std::string("(no movie)") : m_movie) + " " + call);
}

HRESULT CFlashControl::Unexpected(const char* method) const
{
    WriteTranscript("unexpected", std::string("unexpected call IOleObject::") + method);
    return E_NOTIMPL;
}

STDMETHODIMP CFlashControl::SetClientSite(IOleClientSite* site)
{
    m_site = winlib::ComPtr<IOleClientSite>(site);
    return S_OK;
}

STDMETHODIMP CFlashControl::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_site.get();
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP CFlashControl::Close(DWORD)
{
    return S_OK;
}

STDMETHODIMP CFlashControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return Unexpected("SetHostNames"); }
STDMETHODIMP CFlashControl::SetMoniker(DWORD, IMoniker*) { return Unexpected("SetMoniker"); }
STDMETHODIMP CFlashControl::GetMoniker(DWORD, DWORD, IMoniker**) { return Unexpected("GetMoniker"); }
STDMETHODIMP CFlashControl::InitFromData(IDataObject*, BOOL, DWORD) { return Unexpected("InitFromData"); }
STDMETHODIMP CFlashControl::GetClipboardData(DWORD, IDataObject**) { return Unexpected("GetClipboardData"); }
STDMETHODIMP CFlashControl::DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) { return Unexpected("DoVerb"); }
STDMETHODIMP CFlashControl::EnumVerbs(IEnumOLEVERB**) { return Unexpected("EnumVerbs"); }
STDMETHODIMP CFlashControl::Update() { return Unexpected("Update"); }
STDMETHODIMP CFlashControl::IsUpToDate() { return Unexpected("IsUpToDate"); }
STDMETHODIMP CFlashControl::GetUserClassID(CLSID*) { return Unexpected("GetUserClassID"); }
STDMETHODIMP CFlashControl::GetUserType(DWORD, LPOLESTR*) { return Unexpected("GetUserType"); }
STDMETHODIMP CFlashControl::SetExtent(DWORD, SIZEL*) { return Unexpected("SetExtent"); }
STDMETHODIMP CFlashControl::GetExtent(DWORD, SIZEL*) { return Unexpected("GetExtent"); }
STDMETHODIMP CFlashControl::Advise(IAdviseSink*, DWORD*) { return Unexpected("Advise"); }
STDMETHODIMP CFlashControl::Unadvise(DWORD) { return Unexpected("Unadvise"); }
STDMETHODIMP CFlashControl::EnumAdvise(IEnumSTATDATA**) { return Unexpected("EnumAdvise"); }
STDMETHODIMP CFlashControl::GetMiscStatus(DWORD, DWORD*) { return Unexpected("GetMiscStatus"); }
STDMETHODIMP CFlashControl::SetColorScheme(LOGPALETTE*) { return Unexpected("SetColorScheme"); }

} // namespace flash
