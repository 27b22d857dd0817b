#include "fake_browser.h"

#include "winlib/bstr.h"
#include "winlib/variant.h"

#include <exdispid.h>
#include <gtest/gtest.h>
#include <shlguid.h>

#include <algorithm>
#include <utility>

namespace {

// Fires an event with its arguments in declared order (DISPPARAMS keeps them last-first).
void Fire(browser::CConnectionPoint& point, DISPID id, std::vector<winlib::Variant>& args)
{
    // These are shallow copies that own nothing. The strings and references in them belong to
    // args, which has to live until Fire returns and is the only one to free them.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(*it->get());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    point.Fire(id, params);
}

// Gives the flags as decimal text. Null or anything that does not convert to a number becomes "0",
// so Navigate can always pass the result to std::stol. The conversion works on a copy and leaves
// the caller's VARIANT alone.
std::string FlagsText(VARIANT* flags)
{
    winlib::Variant copy;
    if (!flags || FAILED(::VariantChangeType(copy.put(), flags, 0, VT_I4)))
        return "0";
    return std::to_string(V_I4(copy.get()));
}

// Null or a value that cannot be turned into a string gives an empty address instead of a failure.
std::string UrlText(VARIANT* url)
{
    winlib::Variant copy;
    if (!url || FAILED(::VariantChangeType(copy.put(), url, 0, VT_BSTR)))
        return std::string();
    return winlib::Bstr::BstrToString(V_BSTR(copy.get()));
}

} // namespace

CFakeBrowser::CFakeBrowser(HWND frame)
    : m_frame(frame), m_events2(winlib::MakeComObject<browser::CConnectionPoint>(this, DIID_DWebBrowserEvents2)),
      m_events(winlib::MakeComObject<browser::CConnectionPoint>(this, DIID_DWebBrowserEvents))
{
    // Installed for as long as the browser lives: each call that ends in a method without an
    // implementation becomes a non-fatal failure naming that method.
    browser::NotImplSink() = [](const char* method) {
        ADD_FAILURE() << "the band made a call nobody expected: " << method;
    };
}

CFakeBrowser::~CFakeBrowser()
{
    browser::NotImplSink() = nullptr;
    // The connection points are counted objects that a client may still hold, and they were given
    // a pointer to this browser when they were made. Orphan ends that tie before the pointer goes
    // stale.
    m_events2->Orphan();
    m_events->Orphan();
}

// IWebBrowser2 derives from the next three interfaces in a single line, so one pointer serves all
// four ids. IConnectionPointContainer is a separate base and needs its own entry.
const winlib::InterfaceTable& CFakeBrowser::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CFakeBrowser, IWebBrowser2>(IID_IWebBrowser2),
        winlib::InterfaceEntryOf<CFakeBrowser, IWebBrowser2>(IID_IWebBrowserApp),
        winlib::InterfaceEntryOf<CFakeBrowser, IWebBrowser2>(IID_IWebBrowser),
        winlib::InterfaceEntryOf<CFakeBrowser, IWebBrowser2>(IID_IDispatch),
        winlib::InterfaceEntryOf<CFakeBrowser, IConnectionPointContainer>(IID_IConnectionPointContainer),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

bool CFakeBrowser::HasSinks() const
{
    return m_events2->HasSinks() || m_events->HasSinks();
}

// The addresses of these tests are plain ASCII.
bool CFakeBrowser::RequestNewWindow(const std::string& url, bool processedBefore)
{
    return RequestNewWindow(std::wstring(url.begin(), url.end()), processedBefore);
}

// Raises the two new-window events in turn, NewWindow2 on the newer interface and then NewWindow
// on the older one. Returns true if the first was cancelled or the second ended up marked as
// processed.
bool CFakeBrowser::RequestNewWindow(const std::wstring& url, bool processedBefore)
{
    IDispatch* newWindow = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    std::vector<winlib::Variant> args2;
    // Passed by reference, so that what a sink writes arrives in the local variables here.
    args2.push_back(winlib::Variant::ByRef(newWindow));
    args2.push_back(winlib::Variant::ByRef(cancel));
    Fire(*m_events2, DISPID_NEWWINDOW2, args2);
    // A cancelled NewWindow2 ends the request, and the older event with the address is not raised
    // at all.
    if (cancel)
        return true;

    VARIANT postData;
    ::VariantInit(&postData);
    // Starting with true imitates another sink that handled the event before the band saw it.
    VARIANT_BOOL processed = processedBefore ? VARIANT_TRUE : VARIANT_FALSE;
    std::vector<winlib::Variant> args;
    winlib::Variant address;
    V_VT(address.put()) = VT_BSTR;
    // The string is allocated by length from the wide text, so every character arrives as given.
    // The variant owns it from here on and frees it.
    V_BSTR(address.get()) = ::SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
    args.push_back(std::move(address));
    args.push_back(winlib::Variant::FromLong(0));
    args.push_back(winlib::Variant::FromString(""));
    args.push_back(winlib::Variant::ByRef(postData));
    args.push_back(winlib::Variant::FromString(""));
    args.push_back(winlib::Variant::ByRef(processed));
    Fire(*m_events, DISPID_NEWWINDOW, args);
    return processed != VARIANT_FALSE;
}

bool CFakeBrowser::BeforeNavigate2(const std::string& url)
{
    // The event takes these values by reference, so they are kept in named variables that outlive
    // the call to Fire.
    winlib::Variant address = winlib::Variant::FromString(url);
    winlib::Variant flags = winlib::Variant::FromLong(0);
    winlib::Variant target = winlib::Variant::FromString("");
    winlib::Variant postData;
    winlib::Variant headers = winlib::Variant::FromString("");
    VARIANT_BOOL cancel = VARIANT_FALSE;
    std::vector<winlib::Variant> args;
    args.push_back(winlib::Variant::FromDispatch(static_cast<IWebBrowser2*>(this)));
    args.push_back(winlib::Variant::ByRef(*address.get()));
    args.push_back(winlib::Variant::ByRef(*flags.get()));
    args.push_back(winlib::Variant::ByRef(*target.get()));
    args.push_back(winlib::Variant::ByRef(*postData.get()));
    args.push_back(winlib::Variant::ByRef(*headers.get()));
    args.push_back(winlib::Variant::ByRef(cancel));
    Fire(*m_events2, DISPID_BEFORENAVIGATE2, args);
    // Reports whether a sink cancelled the navigation. The fake browser itself does nothing
    // further in either case.
    return cancel != VARIANT_FALSE;
}

void CFakeBrowser::DocumentComplete(const std::string& url, IWebBrowser2* frame)
{
    winlib::Variant address = winlib::Variant::FromString(url);
    std::vector<winlib::Variant> args;
    // The sender tells the page from its frames: without a frame argument the browser names
    // itself, which stands for the whole page.
    args.push_back(winlib::Variant::FromDispatch(frame ? frame : static_cast<IWebBrowser2*>(this)));
    args.push_back(winlib::Variant::ByRef(*address.get()));
    Fire(*m_events2, DISPID_DOCUMENTCOMPLETE, args);
}

void CFakeBrowser::FireFullScreen(bool on)
{
    std::vector<winlib::Variant> args;
    args.push_back(winlib::Variant::FromBool(on));
    Fire(*m_events2, DISPID_ONFULLSCREEN, args);
}

STDMETHODIMP CFakeBrowser::EnumConnectionPoints(IEnumConnectionPoints** enumerator)
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

// Knows just the two event interfaces. The out pointer is cleared first, so it is null on failure,
// and on success it carries a reference that the caller has to release.
STDMETHODIMP CFakeBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    browser::CConnectionPoint* found = nullptr;
    if (IsEqualIID(iid, DIID_DWebBrowserEvents2))
        found = m_events2.get();
    else if (IsEqualIID(iid, DIID_DWebBrowserEvents))
        found = m_events.get();
    if (!found)
        return CONNECT_E_NOCONNECTION;
    found->AddRef();
    *point = found;
    return S_OK;
}

STDMETHODIMP CFakeBrowser::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CFakeBrowser::Navigate(BSTR url, VARIANT* flags, VARIANT*, VARIANT*, VARIANT*)
{
    const std::string address = winlib::Bstr::BstrToString(url);
    const std::string flagText = FlagsText(flags);
    // Recorded before any event is raised, so the entry precedes whatever the band calls in
    // response.
    calls.push_back("Navigate " + address + " " + flagText);
    // The flags are a bit set, hence the mask. The request is raised before Navigate returns, so
    // the band receives it while it is still inside its own call.
    if (std::stol(flagText) & navOpenInNewWindow)
        ownNewWindowProcessed.push_back(RequestNewWindow(address));
    return S_OK;
}

STDMETHODIMP CFakeBrowser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT*, VARIANT*, VARIANT*)
{
    // Records the call and raises no event; a test that needs the navigation to happen fires
    // BeforeNavigate2 and DocumentComplete itself.
    calls.push_back("Navigate2 " + UrlText(url) + " " + FlagsText(flags));
    return S_OK;
}

STDMETHODIMP CFakeBrowser::get_LocationURL(BSTR* url)
{
    if (!url)
        return E_POINTER;
    *url = ::SysAllocStringLen(location.data(), static_cast<UINT>(location.size()));
    return S_OK;
}

// No page is shown: the decision takes the browser's present address as the origin.
STDMETHODIMP CFakeBrowser::get_Document(IDispatch** document)
{
    if (!document)
        return E_POINTER;
    *document = nullptr;
    return S_OK;
}

STDMETHODIMP CFakeBrowser::get_Container(IDispatch** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    return S_OK;
}

STDMETHODIMP CFakeBrowser::get_HWND(SHANDLE_PTR* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = reinterpret_cast<SHANDLE_PTR>(m_frame);
    return S_OK;
}

STDMETHODIMP CFakeBrowser::put_FullScreen(VARIANT_BOOL value)
{
    // VARIANT_TRUE is -1, so the value is tested for non-zero and written as 1 or 0.
    calls.push_back(std::string("FullScreen ") + (value ? "1" : "0"));
    return S_OK;
}

const winlib::InterfaceTable& CFakeSite::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CFakeSite, IOleWindow>(IID_IOleWindow),
        winlib::InterfaceEntryOf<CFakeSite, IServiceProvider>(IID_IServiceProvider),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CFakeSite::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = m_rebar;
    // Without a rebar the window is null and the call fails, which is how a test builds a site
    // that has no window.
    return m_rebar ? S_OK : E_FAIL;
}

STDMETHODIMP CFakeSite::QueryService(REFGUID service, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // A site made without a browser answers like one that does not know the service, so the band
    // sees E_NOINTERFACE in both cases.
    if (!m_browser || !IsEqualGUID(service, SID_SWebBrowserApp))
        return E_NOINTERFACE;
    // QueryInterface adds the reference that the caller receives, and it decides whether the
    // browser supports the interface asked for.
    return m_browser->QueryInterface(iid, ppv);
}
