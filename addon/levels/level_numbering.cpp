/*
 * Converts between positions and slider indices by stepping over one hidden original level, and
 * bounds a stored current level.
 */
#include "levels/level_numbering.h"

namespace {

bool SkipsOriginal(const LevelNumbering& numbering)
{
    return !numbering.showOriginal && numbering.originalPosition != kNoPosition;
}

} // namespace

int ToPosition(const LevelNumbering& numbering, int sliderIndex)
{
    if (sliderIndex < 0 || !SkipsOriginal(numbering))
        return sliderIndex;
    // With the original hidden at position 2, index 1 stays 1 and index 2 becomes 3, so position 2
    // is never returned.
    return sliderIndex >= numbering.originalPosition ? sliderIndex + 1 : sliderIndex;
}

int ToSliderIndex(const LevelNumbering& numbering, int position)
{
    if (position < 0 || !SkipsOriginal(numbering))
        return position;
    return position >= numbering.originalPosition ? position - 1 : position;
}

int SliderCount(const LevelNumbering& numbering)
{
    return SkipsOriginal(numbering) ? numbering.count - 1 : numbering.count;
}

int LimitCurrentLevel(std::uint32_t stored, int storedLevelCount)
{
    // In 64 bits a huge stored value stays large instead of turning negative: 0xFFFFFFFF with 4
    // stored levels gives 3.
    const std::int64_t last = static_cast<std::int64_t>(storedLevelCount) - 1;
    return static_cast<std::int64_t>(stored) > last ? static_cast<int>(last) : static_cast<int>(stored);
}
