#include "foundation/format_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FillPlaceholders, FillsThePlacesInOrderAndTakesEveryValueAsItIs)
{
    const struct {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    } cases[] = {
        {"&Go to %s", {"Example Site"}, "&Go to Example Site"},
        {"mailto:%s?subject=%s&body=%s", {"a@b", "Hi", "x"}, "mailto:a@b?subject=Hi&body=x"},
        {"between %d and %d.", {"5", "30"}, "between 5 and 30."},
        {"a total of %u popups.", {"12"}, "a total of 12 popups."},
        // A name from outside with places or percent signs of its own stays as it is.
        {"Do you wish to activate %s?", {"100%s %d %n %%"}, "Do you wish to activate 100%s %d %n %%?"},
        {"%s then %s", {"%s", "second"}, "%s then second"},
        // A percent sign of the text that is no place stays; a printf format would eat or
        // misread it.
        {"100% sure of %s %% %x", {"it"}, "100% sure of it %% %x"},
        {"%s", {""}, ""},
        {"ends with %", {"unused"}, "ends with %"},
        // Places past the last value stay, values past the last place are dropped.
        {"%s and %s", {"one"}, "one and %s"},
        {"no place", {"dropped"}, "no place"},
        {"", {"dropped"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.text;
}

TEST(FillPlaceholders, TellsWhereEachPlacedValueBegins)
{
    std::vector<size_t> starts;
    EXPECT_EQ(FillPlaceholders("[%s|%s] %s", {"ab", "", "c%sd"}, &starts), "[ab|] c%sd");
    EXPECT_EQ(starts, (std::vector<size_t>{1, 4, 6}));

    std::vector<size_t> unfilled;
    FillPlaceholders("%s and %s", {"only"}, &unfilled);
    EXPECT_EQ(unfilled, std::vector<size_t>{0}) << "a place left as it is has no start";
}

} // namespace
