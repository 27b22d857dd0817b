#include "zone_pattern.h"

#include <algorithm>
#include <vector>

namespace zones {

namespace {

// The registry's limit on a key name.
constexpr std::size_t kMaxKeyName = 255;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::vector<std::string> Labels(const std::string& host)
{
    std::vector<std::string> labels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        labels.push_back(host.substr(start, dot - start));
        if (dot == std::string::npos)
            return labels;
        start = dot + 1;
    }
}

bool IsNumber(const std::string& label)
{
    return std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Join(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last)
{
    std::string joined;
    for (auto it = first; it != last; ++it)
        joined += (joined.empty() ? "" : ".") + *it;
    return joined;
}

} // namespace

std::optional<ZonePattern> ParseZonePattern(const std::string& text)
{
    std::string lower(text.size(), '\0');
    std::transform(text.begin(), text.end(), lower.begin(), Lower);

    ZonePattern pattern;
    pattern.scheme = "*";
    std::string host = lower;
    const std::size_t separator = lower.find("://");
    if (separator != std::string::npos) {
        pattern.scheme = lower.substr(0, separator);
        host = lower.substr(separator + 3);
        if (pattern.scheme.empty() || !std::all_of(pattern.scheme.begin(), pattern.scheme.end(), IsSchemeChar))
            return std::nullopt;
    }
    // A site is a server, not a page: one closing slash is allowed, nothing after it.
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    bool wildcard = false;
    if (host.compare(0, 2, "*.") == 0) {
        wildcard = true;
        host.erase(0, 2);
    }
    if (host.empty() || host.size() > kMaxKeyName)
        return std::nullopt;
    const std::vector<std::string> labels = Labels(host);
    for (const std::string& label : labels) {
        if (label.empty() || !std::all_of(label.begin(), label.end(), IsHostChar))
            return std::nullopt;
    }
    if (std::all_of(labels.begin(), labels.end(), IsNumber))
        return std::nullopt;

    const std::size_t domainLabels = std::min<std::size_t>(2, labels.size());
    const auto domainStart = labels.end() - static_cast<std::ptrdiff_t>(domainLabels);
    pattern.domain = Join(domainStart, labels.end());
    pattern.subdomain = Join(labels.begin(), domainStart);
    if (wildcard && !pattern.subdomain.empty())
        pattern.subdomain = "*." + pattern.subdomain;
    return pattern;
}

std::string FormatZonePattern(const ZonePattern& pattern)
{
    std::string host;
    if (!pattern.subdomain.empty())
        host = pattern.subdomain + "." + pattern.domain;
    else if (pattern.domain.find('.') != std::string::npos)
        host = "*." + pattern.domain;
    else
        host = pattern.domain;
    return pattern.scheme == "*" ? host : pattern.scheme + "://" + host;
}

} // namespace zones
