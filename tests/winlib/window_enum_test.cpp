/*
 * Checks the walk over top-level windows in the three ways it can end: no window left, a visitor
 * that returns false, and a visitor that throws.
 */
#include "winlib/window_enum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

TEST(ForEachTopLevelWindow, VisitsUntilTheVisitorSaysStop)
{
    // Without a parent the window is top-level, and it need not be shown to be enumerated.
    const HWND window = ::CreateWindowExA(0, "Static", "enum test", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(window);
    std::vector<HWND> seen;
    winlib::ForEachTopLevelWindow([&](HWND visited) {
        seen.push_back(visited);
        return true;
    });
    EXPECT_NE(std::find(seen.begin(), seen.end(), window), seen.end());

    int visits = 0;
    // The first call makes visits 1, and 1 < 1 is false, so the walk has to stop there.
    winlib::ForEachTopLevelWindow([&](HWND) { return ++visits < 1; });
    EXPECT_EQ(visits, 1);
    ::DestroyWindow(window);
}

// The exception goes round user32, not through it, and reaches the caller.
TEST(ForEachTopLevelWindow, AVisitorsExceptionEndsTheWalkAndReachesTheCaller)
{
    int visits = 0;
    // The return type is spelled out because a body that only throws would be deduced as void.
    EXPECT_THROW(winlib::ForEachTopLevelWindow([&](HWND) -> bool {
                     ++visits;
                     throw std::runtime_error("visitor failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(visits, 1);
}

} // namespace
