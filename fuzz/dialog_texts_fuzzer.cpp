// The dialog texts read out of another module's resources: a dialog template of any bytes,
// an HTML page resource and the "Set Home Page" question of any text.
#include "dialogs/dialog_template.h"
#include "dialogs/locale_text_rules.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy, so that the sanitizer sees a read past the template's end.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::u16string title = DialogTemplateTitle(bytes.data(), bytes.size());
    const std::uint16_t id = size >= 2 ? static_cast<std::uint16_t>(data[0] | (data[1] << 8)) : 0xFFFF;
    const std::u16string text = DialogTemplateControlText(bytes.data(), bytes.size(), id);
    // A template cut short gives the whole text or none.
    if (size > 0) {
        const std::vector<std::uint8_t> cut(data, data + size - 1);
        const std::u16string cutTitle = DialogTemplateTitle(cut.data(), cut.size());
        FUZZ_CHECK(cutTitle.empty() || cutTitle == title);
    }

    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string htmlTitle = HtmlResourceTitle(page);
    FUZZ_CHECK(htmlTitle.size() <= size);
    FUZZ_CHECK(page.find(htmlTitle) != std::string::npos);
    if (const auto part = HomePageMessagePart(page)) {
        FUZZ_CHECK(part->size() + 4 <= size);
        FUZZ_CHECK(page.find(*part) != std::string::npos);
    }
    (void)text;
    return 0;
}
