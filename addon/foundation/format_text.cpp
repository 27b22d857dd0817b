#include "foundation/format_text.h"

#include <cstdarg>
#include <cstdio>

namespace {

bool IsPlace(std::string_view text, size_t at)
{
    return at + 1 < text.size() && text[at] == '%' && (text[at + 1] == 's' || text[at + 1] == 'u' || text[at + 1] == 'd');
}

} // namespace

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values,
                             std::vector<size_t>* valueStarts)
{
    std::string filled;
    auto value = values.begin();
    size_t at = 0;
    while (at < text.size()) {
        if (value != values.end() && IsPlace(text, at)) {
            if (valueStarts)
                valueStarts->push_back(filled.size());
            filled += *value++;
            at += 2;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}
