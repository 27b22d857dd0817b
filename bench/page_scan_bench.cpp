// The page scan of a page of 10,000 elements, with everything allowed (each kind only
// reported) and with everything held back, against a bare walk of the same page that reads
// each element's tag and nothing else: what the scan's look at each element costs over
// reaching the element at all. The page is the browser stand-in's page model, shown by a
// browser object without a window.
#include "bench_support.h"

#include "levels/flash_placeholders.h"
#include "levels/page_scanner.h"
#include "levels/page_status.h"
#include "levels/scan_flags.h"
#include "popup/page/frame_tracker.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

#include "dom_document.h"
#include "web_browser.h"

#include <windows.h>
#include <mshtml.h>

#include <string>

namespace {

constexpr const char* kPageAddress = "http://many.example/";

browser::ElementDef Element(const char* tag, std::vector<std::pair<std::string, std::string>> attributes = {})
{
    browser::ElementDef element;
    element.tag = tag;
    element.attributes = std::move(attributes);
    return element;
}

// Mostly plain text, with one of each kind the scan looks for in every thousand elements.
browser::PageDef ManyElements(int count)
{
    browser::PageDef page;
    page.url = kPageAddress;
    for (int i = 0; i < count; ++i) {
        switch (i % 1000) {
        case 100: page.elements.push_back(Element("MARQUEE", {{"text", "News"}})); break;
        case 200: page.elements.push_back(Element("SCRIPT", {{"src", "http://many.example/a.js"}})); break;
        case 300: page.elements.push_back(Element("META", {{"http-equiv", "refresh"}, {"content", "30"}})); break;
        case 400: page.elements.push_back(Element("BGSOUND", {{"src", "http://many.example/a.mid"}})); break;
        case 500: page.elements.push_back(Element("IMG", {{"dynsrc", "http://many.example/a.avi"}})); break;
        default: page.elements.push_back(Element("SPAN", {{"text", "x"}})); break;
        }
    }
    return page;
}

// The page shown in a browser object of its own, for as long as the benchmark runs.
class ShownPage {
public:
    explicit ShownPage(int count) : m_page(ManyElements(count))
    {
        m_browser = winlib::MakeComObject<browser::CWebBrowser>(nullptr, nullptr, nullptr);
        winlib::ComPtr<browser::CDocument> document =
            winlib::MakeComObject<browser::CDocument>(m_browser.get(), kPageAddress, &m_page);
        document->Build();
        m_browser->SetDocument(document);
    }
    ~ShownPage() { m_browser->Shutdown(); }
    ShownPage(const ShownPage&) = delete;
    ShownPage& operator=(const ShownPage&) = delete;

    IWebBrowser2* Browser() const noexcept { return m_browser.get(); }

private:
    browser::PageDef m_page;
    winlib::ComPtr<browser::CWebBrowser> m_browser;
};

class ComApartment {
public:
    ComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { ::CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

void BareWalk(benchmark::State& state)
{
    const ComApartment apartment;
    const ShownPage page(static_cast<int>(state.range(0)));
    winlib::ComPtr<IDispatch> dispatch;
    page.Browser()->get_Document(dispatch.put());
    const auto document = winlib::QueryAs<IHTMLDocument2>(dispatch.get(), IID_IHTMLDocument2);
    for (auto _ : state) {
        winlib::ComPtr<IHTMLElementCollection> all;
        long length = 0;
        if (!document || FAILED(document->get_all(all.put())) || FAILED(all->get_length(&length))) {
            state.SkipWithError("the page has no element list");
            return;
        }
        for (long i = 0; i < length; ++i) {
            VARIANT index{};
            index.vt = VT_I4;
            index.lVal = i;
            winlib::ComPtr<IDispatch> item;
            all->item(index, index, item.put());
            if (const auto element = winlib::QueryAs<IHTMLElement>(item.get(), IID_IHTMLElement)) {
                winlib::Bstr tag;
                element->get_tagName(tag.put());
                benchmark::DoNotOptimize(tag.get());
            }
        }
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BareWalk)->Arg(10000);

// Each iteration scans the page as it completes: a fresh tracker and page status.
void PageScan(benchmark::State& state)
{
    const ComApartment apartment;
    const ShownPage page(static_cast<int>(state.range(0)));
    const bool held = state.range(1) != 0;
    ScanSwitches switches;
    if (held)
        switches = ScanSwitches{false, false, false, false, false, false, false, false, false, false};
    const ScanFlags flags = MakeScanFlags(switches, false);
    const RegistryCallReport report(state);
    for (auto _ : state) {
        CPageStatusMasks status;
        CFlashPlaceholders flash(status);
        CPageScanner scanner(status, flash);
        CFrameTracker tracker(page.Browser(), nullptr);
        tracker.AttachToDocument(kPageAddress);
        benchmark::DoNotOptimize(scanner.ScanPage(tracker, flags, true, nullptr));
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(PageScan)->ArgNames({"elements", "held"})->Args({10000, 0})->Args({10000, 1});

} // namespace
