/*
 * Checks how the result of a shell launch becomes a text, a message box or a started program.
 * Results above 32 count as success; lower ones are looked up by ShellErrorText and shown by
 * ReportShellError, while OpenWithShell hands its result back to the caller. A catcher object
 * collects the boxes, so it has to exist before the call that may show one.
 */
#include "shell_open.h"

#include "hwguard_test_support.h"

#include <shellapi.h>

#include <gtest/gtest.h>

namespace {

TEST(ShellOpen, ErrorTextsFollowTheResultTable)
{
    // Results 1 and 4, at the end, have no text of their own and get the general one. Rows can
    // share a text, so the number is added to the failure message.
    const struct {
        INT_PTR result;
        const char* text;
    } cases[] = {
        {0, "The operating system is out of memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not be completed because other DDE transactions were being "
             "processed."},
        {31, "There is no application associated with the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "An unknown error occurred when trying to load file in associated application."},
        {4, "An unknown error occurred when trying to load file in associated application."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(hwguard::ShellErrorText(c.result), c.text) << c.result;
}

TEST(ShellOpen, ReportsFailuresOnlyInAWarningBoxOfItsOwner)
{
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    {
        hwtest::CMessageBoxCatcher catcher;
        // 33 is the lowest successful result and must add no box. SE_ERR_NOASSOC is 31, so the one
        // box counted below belongs to the second call.
        hwguard::ReportShellError(owner, 33);
        hwguard::ReportShellError(owner, SE_ERR_NOASSOC);
        ASSERT_EQ(catcher.Boxes().size(), 1u) << "a result above 32 is a success";
        EXPECT_EQ(catcher.Boxes()[0].caption, "Error");
        EXPECT_EQ(catcher.Boxes()[0].text, "Unable to execute file:\n\nThere is no application "
                                           "associated with the given filename extension.");
        EXPECT_EQ(catcher.Boxes()[0].owner, owner);
    }
    ::DestroyWindow(owner);
}

TEST(ShellOpen, RefusesPathsLongerThan255Characters)
{
    hwtest::CTempFolder folder;
    // 255 characters still go to the shell, which does not find the file.
    std::string path = folder.Path();
    // The 4 is the length of ".exe": a folder path of 40 characters gets 211 letters, and 40 + 211
    // + 4 = 255. A folder path above 251 characters would make the unsigned subtraction wrap
    // around.
    path += std::string(255 - path.size() - 4, 'a') + ".exe";
    ASSERT_EQ(path.size(), 255u);
    {
        hwtest::CMessageBoxCatcher catcher;
        EXPECT_EQ(hwguard::OpenWithShell(path, "", "", SW_SHOW), ERROR_FILE_NOT_FOUND);
        EXPECT_TRUE(catcher.Boxes().empty());
    }
    // Inserting before the extension gives 256 characters. Both calls return ERROR_FILE_NOT_FOUND,
    // so only the box tells a refused path from a missing file.
    path.insert(path.size() - 4, "b");
    {
        hwtest::CMessageBoxCatcher catcher;
        EXPECT_EQ(hwguard::OpenWithShell(path, "", "", SW_SHOW), ERROR_FILE_NOT_FOUND);
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        EXPECT_EQ(catcher.Boxes()[0].text, "The path to the file is too long, please ensure the "
                                           "path is less than 255 characters.");
    }
}

TEST(ShellOpen, StartsAProgramWithItsParameters)
{
    hwtest::CTempFolder folder;
    const std::string program = folder.Path() + "recorder.exe";
    hwtest::CopyFileOrFail(hwtest::ArgRecorderExe(), program);
    EXPECT_GT(hwguard::OpenWithShell(program, "first C:\\second.LOG", "", SW_SHOW), 32);
    const std::string record = folder.Path() + "arguments.txt";
    // The started program runs on after OpenWithShell returns, so its record has to be waited for.
    ASSERT_TRUE(hwtest::WaitUntil([&] { return hwtest::PathExists(record); }, 10000));
    EXPECT_EQ(hwtest::ReadTextFile(record), "first\nC:\\second.LOG");
}

} // namespace
