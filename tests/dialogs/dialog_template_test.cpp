#include "dialogs/dialog_template.h"
#include "dialogs/resource_module.h"
#include "templates.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> TemplateBytes(UINT id)
{
    HMODULE self = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    if (!found)
        return {};
    const auto* data = static_cast<const unsigned char*>(::LockResource(::LoadResource(self, found)));
    return std::vector<unsigned char>(data, data + ::SizeofResource(self, found));
}

std::string Narrow(const std::u16string& text)
{
    return ToDialogCodePage(text);
}

struct TemplateCase {
    UINT dialog;
    const char* title;
    WORD control;
    const char* controlText;
};

// Each form, the control looked for after others (one with creation data), and ids that are
// not there or whose text is missing.
const TemplateCase kCases[] = {
    {IDD_STANDARD_FONT, "Standard with font", 0xFFFF, "A label"},
    {IDD_STANDARD_FONT, "Standard with font", IDOK, "OK"},
    {IDD_STANDARD_FONT, "Standard with font", 1002, ""},
    {IDD_STANDARD_FONT, "Standard with font", 4242, ""},
    {IDD_STANDARD_PLAIN, "Standard plain", 1003, "Second label"},
    {IDD_EXTENDED_FONT, "Extended with font", 0xFFFF, "Extended label"},
    {IDD_EXTENDED_FONT, "Extended with font", 1001, "Data"},
    {IDD_EXTENDED_PLAIN, "Extended plain", 1004, "Only label"},
    {IDD_EXTENDED_PLAIN, "Extended plain", 0xFFFF, ""},
};

} // namespace

TEST(DialogTemplate, ReadsTitleAndControlTextOfEveryForm)
{
    for (const TemplateCase& each : kCases) {
        const std::vector<unsigned char> bytes = TemplateBytes(each.dialog);
        ASSERT_FALSE(bytes.empty()) << each.dialog;
        EXPECT_EQ(Narrow(DialogTemplateTitle(bytes.data(), bytes.size())), each.title) << each.dialog;
        EXPECT_EQ(Narrow(DialogTemplateControlText(bytes.data(), bytes.size(), each.control)), each.controlText)
            << each.dialog << " control " << each.control;
    }
}

// A template cut short anywhere gives the full text or nothing, never a read past its end
// (the bytes are copied so that the end is the end of the heap block).
TEST(DialogTemplate, CutTemplateNeverReadsPastItsEnd)
{
    for (UINT dialog : {IDD_STANDARD_FONT, IDD_EXTENDED_FONT}) {
        const std::vector<unsigned char> whole = TemplateBytes(dialog);
        const std::string fullLabel = Narrow(DialogTemplateControlText(whole.data(), whole.size(), 0xFFFF));
        const std::string fullTitle = Narrow(DialogTemplateTitle(whole.data(), whole.size()));
        for (size_t length = 0; length < whole.size(); ++length) {
            const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            const std::string label = Narrow(DialogTemplateControlText(cut.data(), cut.size(), 0xFFFF));
            EXPECT_TRUE(label.empty() || label == fullLabel) << dialog << " cut at " << length;
            const std::string title = Narrow(DialogTemplateTitle(cut.data(), cut.size()));
            EXPECT_TRUE(title.empty() || title == fullTitle) << dialog << " cut at " << length;
        }
    }
}
