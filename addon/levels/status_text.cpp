#include "levels/status_text.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "levels/page_kinds.h"
#include "resources/resource.h"

#include <algorithm>
#include <vector>

namespace {

struct ElementEntry {
    UINT name;
    int foundImage;
    int offImage;
};

// By bit, from bit 0 on.
constexpr ElementEntry kElements[page_kind::kKindCount] = {
    {IDS_ELEMENT_FLASH, 9, 8},           {IDS_ELEMENT_TIMERS, 23, 22},
    {IDS_ELEMENT_MARQUEES, 21, 20},      {IDS_ELEMENT_ACTIVEX, 19, 18},
    {IDS_ELEMENT_JAVA, 14, 13},          {IDS_ELEMENT_MOUSE_TRICKS, 25, 24},
    {IDS_ELEMENT_WARNINGS, 31, 30},      {IDS_ELEMENT_SCRIPTS, 1, 0},
    {IDS_ELEMENT_POPUPS, 33, 32},        {IDS_ELEMENT_ANIMATED_IMAGES, 5, 4},
    {IDS_ELEMENT_META_REFRESH, 41, 40},  {IDS_ELEMENT_RESIZE, 36, 35},
    {IDS_ELEMENT_COOKIES, 15, 16},       {IDS_ELEMENT_BACKGROUND_SOUND, 7, 6},
    {IDS_ELEMENT_IMAGES, 3, 2},
};

constexpr int kScriptsBit = 7;

int LinesBefore(const std::string& text, size_t end)
{
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// One list of the report: its header (a format with the text so far and the list) and an
// element line with a picture for each kind of the mask.
void AppendList(StatusReport& report, UINT formatId, DWORD mask, bool offPictures)
{
    const std::string before = report.text.empty() ? std::string() : report.text + "\r\n";
    std::vector<size_t> starts;
    std::string text = FillPlaceholders(LoadResourceString(formatId), {before, ElementList(mask)}, &starts);
    if (starts.size() < 2)
        return;
    int line = LinesBefore(text, starts[1]);
    for (int bit = 0; bit < page_kind::kKindCount; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        line += 1; // the empty line before each name
        report.pictures.push_back({line, offPictures ? kElements[bit].offImage : kElements[bit].foundImage});
        line += 1;
    }
    report.text = std::move(text);
}

} // namespace

std::string ElementList(DWORD mask)
{
    std::string list;
    for (int bit = 0; bit < page_kind::kKindCount; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const bool noScript = bit == kScriptsBit && (mask & page_kind::kNoScript);
        list += "\r\n" + LoadResourceString(noScript ? IDS_ELEMENT_SCRIPTS_NOSCRIPT : kElements[bit].name) + "\r\n";
    }
    return list;
}

StatusReport BuildStatusReport(const PageStatusFacts& facts)
{
    StatusReport report;
    if (facts.state == 0) {
        report.text = LoadResourceString(facts.disabled ? IDS_STATUS_DISABLED : IDS_STATUS_NOTHING_FOUND);
        return report;
    }
    // The disabled note stands apart from the lists by a blank line, as the lists do from
    // each other.
    if (facts.disabled)
        report.text = LoadResourceString(IDS_STATUS_DISABLED) + "\r\n";
    // A kind turned off is not listed again as left alone, but cookies can be both: some
    // blocked, others let through.
    const DWORD left = facts.found & ~((facts.turnedOff & ~page_kind::kCookies) | page_kind::kNoScript);
    if (facts.turnedOff)
        AppendList(report, IDS_STATUS_TURNED_OFF, facts.turnedOff, true);
    if (left)
        AppendList(report, IDS_STATUS_LEFT_ALONE, left, false);
    return report;
}
