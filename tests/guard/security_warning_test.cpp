#include "guard/security_warning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SecurityWarningLooks Warning(const char* title, const char* publisherClass, bool linkButton)
{
    SecurityWarningLooks looks;
    looks.title = title;
    looks.publisherClass = publisherClass;
    looks.hasLinkButton = linkButton;
    return looks;
}

// A window of the class with the id, under the parent; gone with the parent.
HWND Child(HWND parent, const char* className, int id, const char* text)
{
    return ::CreateWindowExA(0, className, text, WS_CHILD, 0, 0, 100, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

struct TopWindow {
    explicit TopWindow(const char* title)
        : handle(::CreateWindowExA(0, "Static", title, WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~TopWindow() { ::DestroyWindow(handle); }
    HWND handle;
};

} // namespace

TEST(SecurityWarning, RecognisedByTitleAndChildren)
{
    const struct {
        const char* what;
        SecurityWarningLooks looks;
        bool recognised;
    } cases[] = {
        {"rich edit 2 narrow", Warning("Security Warning", "RichEdit20A", true), true},
        {"rich edit 2 wide", Warning("Security Warning", "RichEdit20W", true), true},
        {"rich edit 1, title in other case", Warning("SECURITY warning", "RichEdit", true), true},
        {"other title", Warning("Security Warnings", "RichEdit20A", true), false},
        {"plain edit for the publisher", Warning("Security Warning", "Edit", true), false},
        {"no publisher child", Warning("Security Warning", "", true), false},
        {"no link button", Warning("Security Warning", "RichEdit20A", false), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSecurityWarning(c.looks, "Security Warning"), c.recognised) << c.what;
    // Texts that could not be read recognise nothing, not everything.
    EXPECT_FALSE(IsSecurityWarning(Warning("", "RichEdit20A", true), ""));
}

TEST(SecurityWarning, ProgramNameBetweenTheQuotes)
{
    const struct {
        const char* text;
        const char* program;
    } cases[] = {
        {"Do you want to install and run \"Toolbar Helper\" signed on 1/1/2002?", "Toolbar Helper"},
        {"install \"   Spaced Name\" now", "Spaced Name"},
        {"\"\"", ""},
        {"a \"first\" and \"second\"", "first"},
        {"no quotes at all", "Unidentified software"},
        {"only one \" quote", "Unidentified software"},
        {"trailing quote then blanks \"   ", "Unidentified software"},
        {"", "Unidentified software"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramNameOf(c.text), c.program) << c.text;
}

TEST(SecurityWarning, ReadFromTheWindow)
{
    ASSERT_NE(::LoadLibraryA("riched20.dll"), nullptr);
    const std::string longName(5000, 'p');
    for (const std::string& publisher : {std::string("Evil \"Corp\" & Sons"), longName, std::string()}) {
        TopWindow dialog("Security Warning");
        ASSERT_NE(dialog.handle, nullptr);
        ASSERT_NE(Child(dialog.handle, "RichEdit20A", 5012, publisher.c_str()), nullptr);
        Child(dialog.handle, "Static", 5011, "Do you want to install and run \"Toolbar Helper\"?");
        Child(dialog.handle, "Button", 5008, "More Info");

        const SecurityWarningLooks looks = ReadSecurityWarning(dialog.handle);
        EXPECT_TRUE(IsSecurityWarning(looks, "Security Warning"));
        // The reader takes at most 3999 characters of any text (a 4000-byte buffer).
        EXPECT_EQ(looks.publisher, publisher.substr(0, 3999));
        EXPECT_EQ(ProgramNameOf(looks.programText), "Toolbar Helper");
    }
}

TEST(SecurityWarning, LinkChildOfAnotherClassIsNoWarning)
{
    ASSERT_NE(::LoadLibraryA("riched20.dll"), nullptr);
    TopWindow dialog("Security Warning");
    Child(dialog.handle, "RichEdit20A", 5012, "Evil Corp");
    Child(dialog.handle, "Static", 5008, "More Info");
    EXPECT_FALSE(IsSecurityWarning(ReadSecurityWarning(dialog.handle), "Security Warning"));
}
