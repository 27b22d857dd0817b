/*
 * Checks how a button named in a scenario is matched with the text of a dialog resource, and how
 * accelerator marks are stripped to get the text as drawn.
 */
#include "button_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PressButtonText, ResourceTextOrTheTextAsShown)
{
    struct Case {
        const char* button; // as the dialog resource writes it
        const char* wanted; // as the scenario writes it
        // The raw and the drawn text both match, without regard to case, but an empty wanted text
        // does not match "OK".
        bool matches;
    } cases[] = {
        {"&No", "&No", true},
        {"&No", "No", true},
        {"&No", "no", true},
        {"No", "No", true},
        {"&Yes", "No", false},
        {"&No", "&Yes", false},
        {"Save && close", "Save && close", true},
        {"Save && close", "Save & close", true},
        {"Save && close", "Save close", false},
        {"View advanced options >>", "View advanced options >>", true},
        {"&Allow all popups from *.example", "Allow all popups from *.example", true},
        {"OK", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browser::ButtonTextMatches(c.button, c.wanted), c.matches) << c.button << " / " << c.wanted;
}

TEST(PressButtonText, AcceleratorMarkersAreNotDrawn)
{
    EXPECT_EQ(browser::WithoutAccelerator("&No"), "No");
    // A doubled mark stands for one real ampersand; a single one disappears.
    EXPECT_EQ(browser::WithoutAccelerator("A&&B &c"), "A&B c");
    // A mark with no letter after it is dropped too.
    EXPECT_EQ(browser::WithoutAccelerator("end&"), "end");
    EXPECT_EQ(browser::WithoutAccelerator(""), "");
}

} // namespace
