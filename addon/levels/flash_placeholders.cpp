#include "levels/flash_placeholders.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "levels/flash_movie.h"
#include "levels/page_kinds.h"
#include "winlib/bstr.h"
#include "resources/resource.h"
#include "winlib/variant.h"

#include <cstdlib>

#include <string>

namespace {

// Where a held movie points: a file that cannot exist, so that nothing plays.
constexpr char kBogusMovie[] = "c:\\mmuocghnjdlkt5ha2an99nlkv0qmrAdwarden.swf";
constexpr char kPlaceholderHead[] = "<table bgcolor=lemonchiffon width=%d height=%d><tr><td id='qmrFlash_%d'>";
constexpr char kInvisiblePlaceholderHead[] =
    "<table bgcolor=lemonchiffon width=%d height=%d><tr><td id='qmrFlash_%d' style='visibility:hidden; display:none'>";
constexpr char kPlaceholderTail[] = "</td></tr></table>";
constexpr char kCellPrefix[] = "qmrFlash_";
constexpr long kReadyInteractive = 3;
constexpr long kReadyComplete = 4;

long Dimension(IHTMLObjectElement* object, bool width)
{
    winlib::Variant value;
    const HRESULT hr = width ? object->get_width(value.put()) : object->get_height(value.put());
    if (FAILED(hr) || FAILED(::VariantChangeType(value.get(), value.get(), 0, VT_I4)))
        return 0;
    return V_I4(value.get());
}

bool Insert(IHTMLElement* element, const char* where, const std::string& html)
{
    winlib::Bstr place(where);
    winlib::Bstr text(html);
    return SUCCEEDED(element->insertAdjacentHTML(place.get(), text.get()));
}

winlib::ComPtr<IHTMLElement> PlaceholderCell(IHTMLElement* object, int number)
{
    winlib::ComPtr<IDispatch> documentDispatch;
    if (FAILED(object->get_document(documentDispatch.put())) || !documentDispatch)
        return nullptr;
    const auto document = winlib::QueryAs<IHTMLDocument3>(documentDispatch.get(), IID_IHTMLDocument3);
    winlib::Bstr id(kCellPrefix + std::to_string(number));
    winlib::ComPtr<IHTMLElement> cell;
    if (document)
        document->getElementById(id.get(), cell.put());
    return cell;
}

bool IsTransparent(const std::optional<std::string>& windowMode)
{
    return windowMode && *windowMode == "transparent";
}

// The record number of a placeholder cell ("qmrFlash_" and the number); none for any other
// element.
std::optional<int> PlaceholderNumber(IHTMLElement* element)
{
    winlib::Bstr id;
    if (!element || FAILED(element->get_id(id.put())))
        return std::nullopt;
    const std::string text = id.ToString();
    const size_t prefix = sizeof kCellPrefix - 1;
    if (text.compare(0, prefix, kCellPrefix) != 0 || text.size() == prefix || text.size() > prefix + 9)
        return std::nullopt;
    for (size_t k = prefix; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    }
    return std::atoi(text.c_str() + prefix);
}

// Once per user: why a transparent movie does not play on a click.
void ExplainTransparentMovie(HWND owner)
{
    if (ReadSetting(setting::XparentWarning))
        return;
    WriteSetting(setting::XparentWarning, true);
    const std::string text = LoadResourceString(IDS_TRANSPARENT_FLASH_NOTICE);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool ClickPlaysMovie(const std::optional<std::string>& windowMode, bool ctrlDown) noexcept
{
    if (!windowMode || IsTransparent(windowMode))
        return ctrlDown;
    return !ctrlDown;
}

void ShowElement(IHTMLElement* element, bool show)
{
    winlib::ComPtr<IHTMLStyle> style;
    if (!element || FAILED(element->get_style(style.put())) || !style)
        return;
    winlib::Bstr visibility(show ? "visible" : "hidden");
    winlib::Bstr display(show ? "inline" : "none");
    style->put_visibility(visibility.get());
    style->put_display(display.get());
}

bool CFlashPlaceholders::Hold(CFrameTracker& tracker, IHTMLElement* element, bool hold)
{
    CFlashObjRecord* record = tracker.FindFlashRecord(element);
    const std::optional<CFlashMovie> movie = CFlashMovie::Of(element);
    if (!movie)
        return false;
    if (!record) {
        record = &tracker.AddFlashRecord(element, 1, 0, m_nNextNumber++);
        // A movie that was let play when it came stays playing for the rest of the page.
        if (!hold)
            record->m_bClicked = 1;
    }
    if (hold && movie->IsSited() && record->m_bShown && !record->m_bClicked) {
        m_status.MarkTurnedOff(page_kind::kFlash);
        Replace(tracker, *record, *movie);
    }
    return true;
}

void CFlashPlaceholders::Replace(CFrameTracker&, CFlashObjRecord& record, const CFlashMovie& movie)
{
    long state = movie.ReadyState();
    if (state == kReadyInteractive) {
        movie.Stop();
        state = movie.ReadyState();
    }
    if (state != kReadyComplete)
        return;
    IHTMLElement* const element = record.Element();
    record.m_strMovie = movie.Movie();
    movie.SetMovie(kBogusMovie);
    ShowElement(element, false);
    record.m_bShown = 0;
    if (record.m_bReplaced) {
        const winlib::ComPtr<IHTMLElement> cell = PlaceholderCell(element, record.m_nNumber);
        ShowElement(cell.get(), !IsTransparent(record.m_windowMode));
        return;
    }
    const auto object = winlib::QueryAs<IHTMLObjectElement>(element, IID_IHTMLObjectElement);
    const long width = object ? Dimension(object.get(), true) : 0;
    const long height = object ? Dimension(object.get(), false) : 0;
    record.m_windowMode = movie.WindowMode();
    const bool transparent = IsTransparent(record.m_windowMode);
    char head[256];
    ::wsprintfA(head, transparent ? kInvisiblePlaceholderHead : kPlaceholderHead, static_cast<int>(width),
                static_cast<int>(height), record.m_nNumber);
    if (Insert(element, "beforeBegin", head) && Insert(element, "afterEnd", kPlaceholderTail))
        record.m_bReplaced = 1;
}

bool CFlashPlaceholders::OnPress(CFrameTracker& tracker, IHTMLElement* pressed, bool ctrlDown, HWND owner)
{
    const std::optional<int> number = PlaceholderNumber(pressed);
    CFlashObjRecord* record = number ? tracker.FindFlashRecord(*number) : nullptr;
    if (!record)
        return false;
    if (const std::optional<CFlashMovie> movie = CFlashMovie::Of(record->Element()))
        Play(*record, *movie, pressed, ctrlDown, owner);
    return true;
}

UINT FlashCursorOver(const CFrameTracker& tracker, IHTMLElement* element)
{
    if (const std::optional<int> number = PlaceholderNumber(element))
        return tracker.FindFlashRecord(*number) ? IDCUR_FLASH_PLACEHOLDER : 0;
    if (const CFlashObjRecord* record = element ? tracker.FindFlashRecord(element) : nullptr)
        return record->m_bClicked ? IDCUR_FLASH_STARTED : IDCUR_FLASH_HELD;
    return 0;
}

int CFlashPlaceholders::PlayAll(CFrameTracker& tracker, bool ctrlDown, HWND owner)
{
    int handled = 0;
    for (const auto& record : tracker.FlashRecords()) {
        if (record->m_bClicked)
            continue;
        if (const std::optional<CFlashMovie> movie = CFlashMovie::Of(record->Element())) {
            Play(*record, *movie, nullptr, ctrlDown, owner);
            movie->SetMenu(true);
            movie->Rewind();
            movie->Play();
            movie->TPlay("/");
            movie->SetPlaying(true);
        }
        record->m_bClicked = 1;
        ++handled;
    }
    return handled;
}

void CFlashPlaceholders::Play(CFlashObjRecord& record, const CFlashMovie& movie, IHTMLElement* cell, bool ctrlDown,
                              HWND owner)
{
    const bool play = ClickPlaysMovie(record.m_windowMode, ctrlDown);
    if (!play && IsTransparent(record.m_windowMode) && !ctrlDown)
        ExplainTransparentMovie(owner);
    record.m_bClicked = 1;
    if (!record.m_bShown) {
        record.m_bShown = 1;
        ShowElement(record.Element(), true);
        const winlib::ComPtr<IHTMLElement> found = cell ? nullptr : PlaceholderCell(record.Element(), record.m_nNumber);
        ShowElement(cell ? cell : found.get(), false);
        if (play)
            movie.SetMovie(record.m_strMovie);
        movie.Zoom(0);
    }
    movie.SetMenu(true);
    movie.Rewind();
    if (play) {
        movie.Play();
        movie.Zoom(0);
    }
}
