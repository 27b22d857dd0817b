/*
 * Builds the help page's address byte by byte, with no regard to the text's code page: a byte
 * outside the unreserved set becomes three characters, so a space turns into %20.
 */
#include "guard/publisher_help_address.h"

namespace {

bool IsUnreserved(unsigned char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string EscapeQueryValue(const std::string& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char byte : value) {
        // A char may be signed; without the cast a byte such as 0xE9 would be negative and index
        // before the start of kHex. As 233 it gives 14 and 9, so %E9.
        const auto c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c)) {
            escaped += byte;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

std::string PublisherHelpAddress(const std::string& site, const PublisherHelpFacts& facts)
{
    std::string address = site;
    // A site with or without its final slash gives the same address; the empty test comes first
    // because back() needs a character.
    if (address.empty() || address.back() != '/')
        address += '/';
    address += "publisherhelp.html?publisher=" + EscapeQueryValue(facts.publisher);
    address += "&program=" + EscapeQueryValue(facts.program);
    address += "&webpage=" + EscapeQueryValue(facts.page);
    address += "&download=" + EscapeQueryValue(facts.download);
    address += "&ns=";
    if (facts.scriptingOff)
        address += '1';
    return address;
}
