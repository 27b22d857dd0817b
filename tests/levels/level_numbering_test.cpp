/*
 * Checks the arithmetic between slider indices and positions, the limit on the stored current
 * level, and insertion into a list of owned items. A numbering is plain data: the number of
 * levels, the position of the original level and whether it is shown. Nothing here touches the
 * registry, so the edge cases are tried directly on the functions.
 */
#include "levels/level_numbering.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelNumbering, TheOriginalLevelIsSkippedUnlessShown)
{
    const LevelNumbering hidden{5, 2, false};
    EXPECT_EQ(SliderCount(hidden), 4);
    // Position 2 is the hidden original, so slider index 2 already means position 3.
    const int positions[] = {0, 1, 3, 4};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(ToPosition(hidden, index), positions[index]);
        EXPECT_EQ(ToSliderIndex(hidden, positions[index]), index);
    }
    // With the original at position 0 the same rule gives -1, no slider index.
    EXPECT_EQ(ToSliderIndex(hidden, 2), 1) << "the original level's position maps below it";

    const LevelNumbering shown{5, 2, true};
    EXPECT_EQ(SliderCount(shown), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(ToPosition(shown, index), index);
        EXPECT_EQ(ToSliderIndex(shown, index), index);
    }
}

TEST(LevelNumbering, IndicesAndPositionsMapBothWaysForEveryLayout)
{
    for (int count = 1; count <= 8; ++count)
        for (int original = kNoPosition; original < count; ++original)
            for (const bool show : {false, true}) {
                const LevelNumbering numbering{count, original, show};
                SCOPED_TRACE(testing::Message() << count << " levels, original " << original << ", shown " << show);
                const int sliderCount = SliderCount(numbering);
                // One level that is the hidden original gives a slider count of 0, and the loop
                // below does not run.
                EXPECT_EQ(sliderCount, show || original == kNoPosition ? count : count - 1);
                int previous = -1;
                for (int index = 0; index < sliderCount; ++index) {
                    const int position = ToPosition(numbering, index);
                    // Strictly rising positions below the count, none of them the hidden original,
                    // mean that each other level is reached exactly once.
                    EXPECT_GT(position, previous);
                    EXPECT_LT(position, count);
                    if (!show) {
                        EXPECT_NE(position, original);
                    }
                    EXPECT_EQ(ToSliderIndex(numbering, position), index);
                    previous = position;
                }
                // -1 stands for no level and passes through both ways, even where the original is
                // skipped.
                EXPECT_EQ(ToPosition(numbering, -1), -1);
                EXPECT_EQ(ToSliderIndex(numbering, -1), -1);
            }
}

TEST(LevelNumbering, TheStoredCurrentLevelIsLimitedToTheStoredLevels)
{
    struct Case {
        std::uint32_t stored;
        int storedLevels;
        int position;
    };
    // The stored number is unsigned and must be compared as such: 0xFFFFFFFF and 0x80000000 would
    // turn negative as an int, but have to give the last of four levels, 3. With no stored levels
    // the result is -1.
    const Case cases[] = {
        {9, 4, 3}, {3, 4, 3}, {2, 4, 2}, {0, 4, 0}, {0xFFFFFFFF, 4, 3}, {0x80000000, 4, 3}, {0, 0, -1}, {5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitCurrentLevel(c.stored, c.storedLevels), c.position) << c.stored << " of " << c.storedLevels;
}

TEST(LevelNumbering, InsertingShiftsTheRestOrAppends)
{
    struct Case {
        int position;
        const char* order; // of the items "a", "b", "c" and the inserted "X"
        int landed;
    };
    // Position 3 equals the size and appends. Anything past it or below zero also appends, and the
    // result is the index where the item landed, not the one asked for: 7 gives 3.
    const Case cases[] = {
        {0, "Xabc", 0}, {1, "aXbc", 1}, {2, "abXc", 2}, {3, "abcX", 3}, {7, "abcX", 3}, {-1, "abcX", 3}, {-2, "abcX", 3},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<char>> items;
        for (const char letter : {'a', 'b', 'c'})
            items.push_back(std::make_unique<char>(letter));
        EXPECT_EQ(InsertAtPosition(items, std::make_unique<char>('X'), c.position), c.landed);
        std::string order;
        for (const auto& item : items)
            order += *item;
        EXPECT_EQ(order, c.order) << "at " << c.position;
    }
    std::vector<std::unique_ptr<char>> empty;
    EXPECT_EQ(InsertAtPosition(empty, std::make_unique<char>('X'), 0), 0);
}

} // namespace
