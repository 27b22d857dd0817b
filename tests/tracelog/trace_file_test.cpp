// The diagnostic trace against the real file in the data folder.
#include "tracelog_test_support.h"

#include "foundation/trace.h"
#include "foundation/trace_file.h"

#include <cstdarg>
#include <string>

namespace {

using test::DataFile;
using test::ReadBytes;

class TraceFileTest : public test::CleanTraceLogTest {
protected:
    static std::string TraceFile() { return DataFile("awtrace.txt"); }
    static std::string Started() { return "Process " + test::HexProcessId() + " Logging started\r\n"; }
    static std::string Stopped() { return "Process " + test::HexProcessId() + " Logging stopped\r\n"; }

    // One line of each kind the add-on writes.
    static void WriteEveryLevel()
    {
        Trace("plain %d\r\n", 0);
        TraceAt(1, "level %s\r\n", "one");
        TraceAt(2, "level %s\r\n", "two");
        TraceAt(3, "level %s\r\n", "three");
    }
};

struct LevelCase {
    DWORD logging;
    bool startedLine;
    const char* lines;
};

class TraceLevels : public TraceFileTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(TraceLevels, WritesLinesUpToTheLevelAndClosesWithoutStoppedLineWhenSwitchedOff)
{
    const LevelCase& c = GetParam();
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", c.logging);
    WriteEveryLevel();
    const std::string expected = (c.startedLine ? Started() : std::string()) + c.lines;
    EXPECT_EQ(ReadBytes(TraceFile()), expected);

    // While open the file cannot be deleted (it is not shared for deletion); switched off,
    // the next call closes it, and closes it without a stopped line.
    EXPECT_FALSE(::DeleteFileA(TraceFile().c_str()));
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 0);
    Trace("after switching off\r\n");
    EXPECT_EQ(ReadBytes(TraceFile()), expected);
    EXPECT_TRUE(::DeleteFileA(TraceFile().c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Logging, TraceLevels,
    testing::Values(LevelCase{1, false, "plain 0\r\nlevel one\r\n"},
                    LevelCase{2, true, "plain 0\r\nlevel one\r\nlevel two\r\n"},
                    LevelCase{3, true, "plain 0\r\nlevel one\r\nlevel two\r\nlevel three\r\n"},
                    LevelCase{0xFFFFFFFF, true, "plain 0\r\nlevel one\r\nlevel two\r\nlevel three\r\n"}));

TEST_F(TraceFileTest, LoggingZeroCreatesNoFileAndLeavesAnOldOneAlone)
{
    WriteEveryLevel();
    EXPECT_EQ(ReadBytes(TraceFile()), "<missing>");

    test::WriteBytes(TraceFile(), "from an earlier run\r\n");
    WriteEveryLevel();
    TraceAt(0, "level zero\r\n");
    EXPECT_EQ(ReadBytes(TraceFile()), "from an earlier run\r\n");
    // Not even held open.
    EXPECT_TRUE(::DeleteFileA(TraceFile().c_str()));
}

TEST_F(TraceFileTest, SwitchingOnWhileRunningPutsTheStartedLineBeforeTheLineBeingWritten)
{
    Trace("while off\r\n");
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 2);
    TraceAt(2, "first %s\r\n", "line");
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    TraceAt(2, "above the level\r\n");
    Trace("second line\r\n");
    EXPECT_EQ(ReadBytes(TraceFile()), Started() + "first line\r\nsecond line\r\n");
}

TEST_F(TraceFileTest, OpenRestartsTheFileUnderTheCurrentLevel)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 2);
    Trace("before\r\n");
    ProcessTraceFile()->Open();
    Trace("after\r\n");
    ProcessTraceFile()->Close();
    Trace("reopened by the next line\r\n");
    EXPECT_EQ(ReadBytes(TraceFile()), Started() + "before\r\n" + Stopped() + Started() + "after\r\n" + Stopped() +
                                          Started() + "reopened by the next line\r\n");
}

void WriteTo(CTraceFile& trace, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    trace.TraceV(format, args);
    va_end(args);
}

// A trace that writes nothing leaves no file, whatever the level: a program the window
// hooks load the module into never holds the user's trace open. The first line opens the
// file after the started line; destruction closes it with the stopped line.
TEST_F(TraceFileTest, TheFirstLineOpensTheFileAndDestructionClosesItWithTheProcessLinesFromLevelTwo)
{
    struct Case {
        DWORD logging;
        std::string expected;
    };
    const Case cases[] = {
        {0, "<missing>"},
        {1, "line\r\n"},
        {2, Started() + "line\r\n" + Stopped()},
        {3, Started() + "line\r\n" + Stopped()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logging);
        ::DeleteFileA(TraceFile().c_str());
        test::SetSettingDword(HKEY_CURRENT_USER, "Logging", c.logging);
        { CTraceFile silent; }
        EXPECT_EQ(ReadBytes(TraceFile()), "<missing>");
        {
            CTraceFile trace;
            WriteTo(trace, "line\r\n");
        }
        EXPECT_EQ(ReadBytes(TraceFile()), c.expected);
    }
}

TEST_F(TraceFileTest, LongLinesAreCutTo3999Characters)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    for (const size_t length : {3998u, 3999u, 4000u, 6000u}) {
        SCOPED_TRACE(length);
        ProcessTraceFile()->Close();
        ::DeleteFileA(TraceFile().c_str());
        const std::string text(length, 'x');
        Trace("%s", text.c_str());
        const std::string bytes = ReadBytes(TraceFile());
        EXPECT_EQ(bytes.size(), length < 3999 ? length : 3999);
        EXPECT_EQ(bytes.find_first_not_of('x'), std::string::npos);
    }
    // A cut line keeps its line end: the next line starts on a line of its own.
    ProcessTraceFile()->Close();
    ::DeleteFileA(TraceFile().c_str());
    Trace("%s\r\n", std::string(5000, 'x').c_str());
    Trace("next\r\n");
    const std::string bytes = ReadBytes(TraceFile());
    EXPECT_EQ(bytes.size(), 3999u + 6u);
    EXPECT_EQ(bytes.substr(3995), "xx\r\nnext\r\n");
}

TEST_F(TraceFileTest, NothingIsWrittenOnceTheProcessTraceHasEnded)
{
    // Run in a child: ending is for good, and this process still needs its trace.
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 2);
    test::ChildProcess child("--child end-trace");
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Wait(60000), 0u);
    const std::string id = test::HexProcessId(child.Id());
    EXPECT_EQ(ReadBytes(TraceFile()), "Process " + id + " Logging started\r\nbefore the end\r\nProcess " + id +
                                          " Logging stopped\r\n");
}

} // namespace
