// The plain rules under the pages: which texts are numbers in range, and how a page of
// boxes chooses its bits of a stored mask.
#include "options/mask_choice.h"
#include "options/number_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(NumberField, AcceptsOnlyWholeNumbersUpToTheMaximum)
{
    const struct {
        const char* text;
        DWORD maximum;
        std::optional<DWORD> expected;
    } cases[] = {
        {"0", 500, 0u},
        {"500", 500, 500u},
        {"  42 ", 500, 42u},
        {"007", 500, 7u},
        {"501", 500, std::nullopt},
        {"25000", 25000, 25000u},
        {"25001", 25000, std::nullopt},
        {"", 500, std::nullopt},
        {"   ", 500, std::nullopt},
        {"-1", 500, std::nullopt},
        {"+1", 500, std::nullopt},
        {"1 2", 500, std::nullopt},
        {"12a", 500, std::nullopt},
        {"\t12", 500, std::nullopt},
        // Far past any 32-bit value: refused, never wrapped round into the range.
        {"4294967296", 25000, std::nullopt},
        {"18446744073709551617", 500, std::nullopt},
        {"00000000000000000000000000012", 500, 12u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ParseNumberInRange(c.text, c.maximum), c.expected);
    }
}

TEST(MaskChoice, SelectsWithinItsBitsAndLeavesFixedOnesAlone)
{
    constexpr DWORD kMask = 0x7FFF;
    const struct {
        const char* label;
        DWORD blocked;
        DWORD stored;
        void (*act)(CMaskChoice&);
        DWORD merged; // into the stored value
        bool changed;
    } cases[] = {
        {"none keeps the bits above the page's", 0, 0xFFFF7FF8, [](CMaskChoice& c) { c.SelectNone(); }, 0xFFFF0000,
         true},
        {"none keeps a fixed bit set", 0x10, 0xFFFF7FF8, [](CMaskChoice& c) { c.SelectNone(); }, 0xFFFF0010, true},
        {"all leaves a fixed bit clear", 0x10, 0xA0000000, [](CMaskChoice& c) { c.SelectAll(); }, 0xA0007FEF, true},
        {"a fixed bit cannot be set", 0x10, 0, [](CMaskChoice& c) { c.Set(0x10, true); }, 0, false},
        {"a bit outside the page cannot be set", 0, 0, [](CMaskChoice& c) { c.Set(0x8000, true); }, 0, false},
        {"set and clear again is no change", 0, 0x3, [](CMaskChoice& c) {
             c.Set(0x1, false);
             c.Set(0x1, true);
         },
         0x3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CMaskChoice choice(kMask, c.blocked, c.stored);
        c.act(choice);
        EXPECT_EQ(choice.MergeInto(c.stored), c.merged);
        EXPECT_EQ(choice.Changed(), c.changed);
    }
}

TEST(MaskChoice, MergesIntoTheValueStoredAtApplyTime)
{
    // Another page (or copy) changed the bits outside this page meanwhile: they survive.
    CMaskChoice choice(0xE0FFF, 0, 0x1);
    choice.Set(0x2, true);
    EXPECT_EQ(choice.MergeInto(0x31F001), 0x31F003u);
    choice.Committed();
    EXPECT_FALSE(choice.Changed());
}

} // namespace
