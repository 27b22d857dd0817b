#include "dialogs/locale_text_rules.h"

namespace {

constexpr std::string_view kTrimmed = "\t \r\n";

} // namespace

std::string HtmlResourceTitle(std::string_view html)
{
    const std::size_t end = html.find("</TITLE>");
    const std::size_t open = html.find("<TITLE");
    if (end == std::string_view::npos || open == std::string_view::npos)
        return std::string();
    const std::size_t start = html.find('>', open);
    if (start == std::string_view::npos || start >= end)
        return std::string();
    std::string_view title = html.substr(start + 1, end - start - 1);
    const std::size_t first = title.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos)
        return std::string();
    title = title.substr(first, title.find_last_not_of(kTrimmed) - first + 1);
    return std::string(title);
}

std::optional<std::string> HomePageMessagePart(std::string_view question)
{
    constexpr std::string_view placeholder = "\"%s\"";
    const std::size_t at = question.find(placeholder);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view before = question.substr(0, at);
    const std::string_view after = question.substr(at + placeholder.size());
    return std::string(before.size() >= after.size() ? before : after);
}
