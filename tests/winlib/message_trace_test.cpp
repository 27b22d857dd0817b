// The sequence check the window tests rely on: a check that cannot fail would let every
// one of them pass.
#include "support/message_trace.h"

#include <gtest/gtest.h>

namespace {

using test::kDefWinProc;
using test::kLParam;
using test::kOptional;
using test::kPosted;
using test::kSent;
using test::MatchesSequence;
using test::MessageNote;

TEST(MessageSequence, OrderHowItCameOptionalEntriesAndParameters)
{
    // The middle note carries wParam 7 and lParam 9. The first row below gives neither and must
    // still match: a parameter counts only where the expected entry asks for it, as Posted with a
    // wParam or an entry with kLParam does.
    const std::vector<MessageNote> seen = {
        {"frame", WM_CLOSE, kSent, 0, 0},
        {"frame", WM_DESTROY, kSent | kDefWinProc, 7, 9},
        {"frame", WM_USER, kPosted, 3, 0},
    };
    // Two rows match; each of the others departs from the notes in one respect, so a failing row
    // points at the rule that broke. Optional entries are left out both between two notes
    // (WM_SIZE) and after the last one (WM_NCDESTROY).
    const struct {
        const char* name;
        std::vector<MessageNote> expected;
        bool matches;
    } cases[] = {
        {"the same",
         {test::Sent("frame", WM_CLOSE), {"frame", WM_DESTROY, kSent | kDefWinProc}, test::Posted("frame", WM_USER, 3)},
         true},
        {"an optional entry left out",
         {test::Sent("frame", WM_CLOSE),
          {"frame", WM_SIZE, kSent | kOptional},
          {"frame", WM_DESTROY, kSent | kDefWinProc},
          {"frame", WM_USER, kPosted},
          {"frame", WM_NCDESTROY, kSent | kOptional}},
         true},
        {"sent where it was posted",
         {test::Sent("frame", WM_CLOSE), {"frame", WM_DESTROY, kSent | kDefWinProc}, test::Sent("frame", WM_USER, 3)},
         false},
        {"not from the default procedure",
         {test::Sent("frame", WM_CLOSE), test::Sent("frame", WM_DESTROY), test::Posted("frame", WM_USER, 3)},
         false},
        {"another wParam",
         {test::Sent("frame", WM_CLOSE), {"frame", WM_DESTROY, kSent | kDefWinProc}, test::Posted("frame", WM_USER, 4)},
         false},
        {"another lParam",
         {test::Sent("frame", WM_CLOSE),
          {"frame", WM_DESTROY, kSent | kDefWinProc | kLParam, 0, 8},
          {"frame", WM_USER, kPosted}},
         false},
        {"someone else saw it",
         {test::Sent("owner", WM_CLOSE), {"frame", WM_DESTROY, kSent | kDefWinProc}, {"frame", WM_USER, kPosted}},
         false},
        {"one missing", {test::Sent("frame", WM_CLOSE), {"frame", WM_DESTROY, kSent | kDefWinProc}}, false},
        {"one more expected",
         {test::Sent("frame", WM_CLOSE),
          {"frame", WM_DESTROY, kSent | kDefWinProc},
          {"frame", WM_USER, kPosted},
          test::Sent("frame", WM_NCDESTROY)},
         false},
        {"out of order",
         {{"frame", WM_DESTROY, kSent | kDefWinProc}, test::Sent("frame", WM_CLOSE), {"frame", WM_USER, kPosted}},
         false},
    };
    // The cast reduces the result to a plain bool, so a mismatch that the row expects counts as a
    // pass here and not as a failed assertion.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(MatchesSequence(seen, c.expected)), c.matches) << c.name;
}

} // namespace
