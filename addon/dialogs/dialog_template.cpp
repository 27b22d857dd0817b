#include "dialogs/dialog_template.h"

#include <optional>

namespace {

constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint32_t kSetFontStyle = 0x40; // DS_SETFONT

// A cursor over the template's 16-bit words that refuses to pass the end.
class TemplateReader {
public:
    TemplateReader(const void* data, std::size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}

    bool Has(std::size_t bytes) const { return m_offset <= m_size && m_size - m_offset >= bytes; }
    std::size_t Offset() const { return m_offset; }

    std::optional<std::uint16_t> WordAt(std::size_t offset) const
    {
        if (offset > m_size || m_size - offset < 2)
            return std::nullopt;
        return static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
    }

    std::optional<std::uint32_t> DwordAt(std::size_t offset) const
    {
        const auto low = WordAt(offset);
        const auto high = WordAt(offset + 2);
        if (!low || !high)
            return std::nullopt;
        return static_cast<std::uint32_t>(*low) | (static_cast<std::uint32_t>(*high) << 16);
    }

    bool Skip(std::size_t bytes)
    {
        if (!Has(bytes))
            return false;
        m_offset += bytes;
        return true;
    }

    bool AlignTo4()
    {
        const std::size_t padding = (4 - m_offset % 4) % 4;
        return Skip(padding);
    }

    // A zero-terminated wide string; nullopt when it runs past the end.
    std::optional<std::u16string> String()
    {
        std::u16string text;
        for (;;) {
            const auto word = WordAt(m_offset);
            if (!word)
                return std::nullopt;
            m_offset += 2;
            if (*word == 0)
                return text;
            text.push_back(static_cast<char16_t>(*word));
        }
    }

    // A menu, class or text field: one 0 word, 0xFFFF and an ordinal, or a wide string.
    // An ordinal reads as an empty text.
    std::optional<std::u16string> NameOrOrdinal()
    {
        const auto first = WordAt(m_offset);
        if (!first)
            return std::nullopt;
        if (*first == kOrdinalMark) {
            if (!Skip(4))
                return std::nullopt;
            return std::u16string();
        }
        return String();
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

struct TemplateHeader {
    bool extended = false;
    std::uint32_t style = 0;
    std::uint16_t itemCount = 0;
};

// Reads the fixed header and skips the menu and class fields; the reader then stands at
// the title.
std::optional<TemplateHeader> ReadHeader(TemplateReader& reader)
{
    const auto signature = reader.WordAt(2);
    if (!signature)
        return std::nullopt;
    TemplateHeader header;
    header.extended = *signature == kOrdinalMark;
    // Extended: version, signature, help id, extended style, style, count, x, y, cx, cy.
    // Standard: style, extended style, count, x, y, cx, cy.
    const auto style = reader.DwordAt(header.extended ? 12 : 0);
    const auto count = reader.WordAt(header.extended ? 16 : 8);
    if (!style || !count || !reader.Skip(header.extended ? 26 : 18))
        return std::nullopt;
    header.style = *style;
    header.itemCount = *count;
    if (!reader.NameOrOrdinal() || !reader.NameOrOrdinal())
        return std::nullopt;
    return header;
}

} // namespace

std::u16string DialogTemplateTitle(const void* data, std::size_t size)
{
    TemplateReader reader(data, size);
    if (!ReadHeader(reader))
        return std::u16string();
    return reader.String().value_or(std::u16string());
}

std::u16string DialogTemplateControlText(const void* data, std::size_t size, std::uint16_t id)
{
    TemplateReader reader(data, size);
    const std::optional<TemplateHeader> header = ReadHeader(reader);
    if (!header || !reader.String())
        return std::u16string();
    if (header->style & kSetFontStyle) {
        // Point size; the extended form adds the weight, the italic and the character set.
        if (!reader.Skip(header->extended ? 6 : 2) || !reader.String())
            return std::u16string();
    }
    // Extended item: help id, extended style, style, x, y, cx, cy, id (32 bits).
    // Standard item: style, extended style, x, y, cx, cy, id (16 bits).
    const std::size_t idOffset = header->extended ? 20 : 16;
    const std::size_t fixedPart = header->extended ? 24 : 18;
    for (unsigned item = 0; item < header->itemCount; ++item) {
        if (!reader.AlignTo4())
            break;
        const auto itemId = reader.WordAt(reader.Offset() + idOffset);
        if (!itemId || !reader.Skip(fixedPart) || !reader.NameOrOrdinal())
            break;
        std::optional<std::u16string> text = reader.NameOrOrdinal();
        const auto extraBytes = reader.WordAt(reader.Offset());
        if (!text || !extraBytes)
            break;
        if (*itemId == id)
            return *text;
        if (!reader.Skip(2 + *extraBytes))
            break;
    }
    return std::u16string();
}
