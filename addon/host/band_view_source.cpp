// "View source for all frames": each frame of the page, in the order the band met them,
// viewed as the user chose; what cannot be viewed is said, or shown by the browser's own
// source view.
#include "host/band.h"

#include "foundation/address_forms.h"
#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "host/browser_calls.h"
#include "options/view_source/referenced_sources.h"
#include "options/view_source/source_addresses.h"
#include "options/view_source/source_viewer.h"
#include "options/view_source/viewer_process.h"
#include "resources/resource.h"
#include "winlib/bstr.h"

#include <vector>

namespace {

// The frame's address; nothing when it has none the narrow calls could carry.
std::string LocationOf(IWebBrowser2* browser, bool& exact)
{
    winlib::Bstr url;
    exact = browser && SUCCEEDED(browser->get_LocationURL(url.put()));
    const winlib::NarrowAddress address = url.ToAddress();
    exact = exact && address.exact;
    return address.text;
}

winlib::ComPtr<IHTMLDocument2> DocumentOf(IWebBrowser2* browser)
{
    winlib::ComPtr<IDispatch> document;
    if (!browser || FAILED(browser->get_Document(document.put())) || !document)
        return nullptr;
    return winlib::QueryAs<IHTMLDocument2>(document.get(), IID_IHTMLDocument2);
}

void SayUnableToView(const std::string& address)
{
    const std::string text =
        FillPlaceholders(LoadResourceString(IDS_VIEW_SOURCE_FAILED), {AddressForMessage(address)});
    ShowWarningBox(::GetActiveWindow(), text.c_str());
}

} // namespace

void CAdwardenBand::ViewSourceOfFrames(const ViewSourceChoices& choices)
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    // Each viewer start serves this thread's messages for a second, and among them may be
    // the browser closing the window: the band lives until the walk returns, and views no
    // further frame once it was taken off its browser.
    const winlib::ComPtr<IObjectWithSite> keepAlive(static_cast<IObjectWithSite*>(this));
    // Taken before the first viewer starts: the messages served while it comes up may
    // change the band's list of frames.
    std::vector<winlib::ComPtr<IWebBrowser2>> frames;
    for (const auto& tracker : m_trackers.Current())
        frames.emplace_back(tracker->Browser());
    // A switched-off band keeps no frames: the page itself is still there to view.
    if (frames.empty() && m_pIE)
        frames.push_back(m_pIE);

    CSourceViewer viewer(choices.program);
    for (size_t k = 0; k < frames.size() && m_pIE; ++k) {
        IWebBrowser2* browser = frames[k].get();
        bool exact = false;
        const std::string address = LocationOf(browser, exact);
        const bool blank = IsAboutBlank(address);
        if (exact && !blank && IsViewableSourceAddress(address)) {
            bool htmlViewed = false;
            bool navigationFailed = false;
            if (choices.html) {
                htmlViewed = viewer.View(address, std::string());
                if (!htmlViewed)
                    navigationFailed = FAILED(Navigate2(browser, "view-source:" + address, navNoHistory));
            }
            if (!navigationFailed) {
                const winlib::ComPtr<IHTMLDocument2> document = DocumentOf(browser);
                const std::string base = SourceBase(address);
                if (choices.scripts)
                    ViewScriptFiles(document.get(), base, viewer);
                if (choices.styleSheets)
                    ViewStyleSheets(document.get(), base, viewer);
                if (htmlViewed && k + 1 < frames.size())
                    LetViewerSettle();
                continue;
            }
        }
        if (blank && k != 0)
            continue;
        if (!IsSpecialSourceAddress(address))
            SayUnableToView(address);
    }
}
