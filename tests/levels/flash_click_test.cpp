#include "levels/flash_placeholders.h"

#include <gtest/gtest.h>

namespace {

// Transparent movies, the usual way of laying an ad over the page, and movies that will not
// say how they are shown, play only on a Ctrl-click; other movies only on a plain click.
TEST(FlashClick, CtrlAndWindowModeDecide)
{
    struct Case {
        std::optional<std::string> mode;
        bool ctrl;
        bool plays;
    };
    const Case cases[] = {
        {std::string("transparent"), false, false}, {std::string("transparent"), true, true},
        {std::string("window"), false, true},       {std::string("window"), true, false},
        {std::string("opaque"), false, true},       {std::string(""), true, false},
        {std::nullopt, false, false},               {std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode ? *c.mode : "(unreadable)") << " ctrl " << c.ctrl);
        EXPECT_EQ(ClickPlaysMovie(c.mode, c.ctrl), c.plays);
    }
}

} // namespace
