#include "foundation/dialog_url.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUrlInfo, NamesTheClosedDialogs)
{
    const struct {
        const char* address;
        int kind;
        const char* shown; // the address afterwards
    } cases[] = {
        {"lumavale-dialog:query", 3, "Script query dialog"},
        {"lumavale-dialog:alert", 2, "Script alert"},
        {"LUMAVALE-DIALOG:alert", 2, "Script alert"},
        {"Lumavale-Dialog:favorites", 1, "Script add to favorites dialog"},
        {"lumavale-dialog:homepage", 6, "Script Home Page dialog"},
        {"lumavale-dialog:html", 5, "Script HTML dialog"},
        {"lumavale-dialog:prompt", 4, "Script Prompt Dialog"},
        {"lumavale-dialog:VBprompt", 7, "VBScript Prompt Dialog"},
        {"lumavale-dialog:ActiveX", 8, "Software certificate dialog"},
        {"lumavale-dialog:ScriptError", 9, "Script error dialog"},
        {"lumavale-dialog:GeoCities", 10, "GeoCities 'Ad Square'"},
        {"lumavale-dialog:FastClick", 11, "fastclick 'InVue'"},
        // The name is compared exactly.
        {"lumavale-dialog:Alert", 0, "lumavale-dialog:Alert"},
        {"lumavale-dialog:alert2", 0, "lumavale-dialog:alert2"},
        {"lumavale-dialog:", 0, "lumavale-dialog:"},
        {"lumavale-dialo:alert", 0, "lumavale-dialo:alert"},
        {"http://a.b.c/", 0, "http://a.b.c/"},
    };
    for (const auto& c : cases) {
        std::string address = c.address;
        EXPECT_EQ(DialogUrlInfo(address), c.kind) << c.address;
        EXPECT_EQ(address, c.shown) << c.address;
    }
}

} // namespace
