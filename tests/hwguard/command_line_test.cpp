/*
 * Checks, row by row, how a command line is split into parameters and how the install folder and
 * the product page are taken from an ini file beside the program. The first test is plain string
 * work. The other two make a fresh temporary folder for each row and write hwgrd.ini there only if
 * the row has text for it, so no row sees the file of another.
 */
#include "command_line.h"
#include "install_info.h"

#include "hwguard_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParametersFollowTheProgramName)
{
    using List = std::vector<std::string>;
    // Quotes group words and then vanish: x"y z" is the single parameter "xy z". Runs of spaces,
    // trailing spaces and tabs separate parameters without producing empty ones, and letter case
    // is kept.
    const struct {
        const char* commandLine;
        List parameters;
    } cases[] = {
        {"hwguard.exe", {}},
        {"\"C:\\Program Files\\hwguard\\hwguard.exe\"", {}},
        {"\"C:\\Program Files\\hwguard\\hwguard.exe\" /uninstall", {"/uninstall"}},
        {"hwguard.exe   /UNINSTALL  ", {"/UNINSTALL"}},
        {"hwguard.exe /startup more", {"/startup", "more"}},
        {"hwguard.exe \"two words\" x\"y z\"", {"two words", "xy z"}},
        {"hwguard.exe\t/tray", {"/tray"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hwguard::ParametersOf(c.commandLine), c.parameters) << c.commandLine;
}

TEST(InstallInfo, FolderComesFromTheIniFileWithATrailingBackslash)
{
    const struct {
        const char* iniText; // nullptr: no file
        const char* expected; // nullptr: the program folder
    } cases[] = {
        {"[Main]\r\nDir=C:\\Larkspire\\Hushwire\r\n", "C:\\Larkspire\\Hushwire\\"},
        {"[Main]\r\nDir=C:\\Larkspire\\Hushwire\\\r\n", "C:\\Larkspire\\Hushwire\\"},
        {"[Main]\r\nDir=\r\n", nullptr},
        {"[Other]\r\nDir=C:\\Elsewhere\r\n", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        hwtest::CTempFolder program;
        // Without a file the program folder itself is expected, the same answer as for an empty
        // Dir or a Dir in another section.
        if (c.iniText)
            hwtest::WriteTextFile(program.Path() + "hwgrd.ini", c.iniText);
        const std::string expected = c.expected ? c.expected : program.Path();
        EXPECT_EQ(hwguard::InstallFolder(program.Path()), expected) << (c.iniText ? c.iniText : "(none)");
        // A program folder given without its backslash still yields one.
        std::string bare = program.Path();
        // Path() ends in a backslash, so this removes just that. The ini file must still be found
        // through the shorter form, as the expected folder is the same.
        bare.pop_back();
        EXPECT_EQ(hwguard::InstallFolder(bare), expected);
    }
}

TEST(InstallInfo, ProductPageCanBeSetBesideTheProgramButOnlyToAWebAddress)
{
    const std::string fallback = "http://www.larkspire.example/hushwire/";
    const struct {
        const char* value; // nullptr: no file
        bool taken;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"http://intranet/hushwire.html", true},
        {"https://intranet/hushwire.html", true},
        {"HTTP://INTRANET/", true},
        // Whatever else the shell would open: programs, documents, other schemes.
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"calc", false},
        {"\\\\server\\share\\setup.exe", false},
        {"file:///C:/Windows/notepad.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://intranet/", false},
        {"http://", false},
        {"http:/intranet/", false},
    };
    for (const auto& c : cases) {
        hwtest::CTempFolder program;
        if (c.value)
            hwtest::WriteTextFile(program.Path() + "hwgrd.ini",
                                  std::string("[Main]\r\nDir=C:\\Hushwire\r\nProductPage=") + c.value + "\r\n");
        // An accepted address must come back exactly as written, capitals included. "(no file)"
        // only labels a failure, since that row expects the fallback.
        const std::string value = c.value ? c.value : "(no file)";
        EXPECT_EQ(hwguard::ProductPage(program.Path(), fallback), c.taken ? value : fallback) << value;
    }
}

} // namespace
