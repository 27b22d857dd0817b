// Positions and slider indices. A position counts every level; a slider index is what
// the slider, the toolbar and the pages show, where the original level is left out
// unless the user asked to see it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kNoPosition = -1;

struct LevelNumbering {
    int count = 0;                       // levels in all
    int originalPosition = kNoPosition;  // the first original level, if any
    bool showOriginal = false;
};

// Negative indices and positions pass through unchanged.
int ToPosition(const LevelNumbering& numbering, int sliderIndex);
int ToSliderIndex(const LevelNumbering& numbering, int position);
int SliderCount(const LevelNumbering& numbering);

// The stored "CurrentLevel" as a position: one past the last stored level key or more
// reads as the last (and as -1 when no level key is stored).
int LimitCurrentLevel(std::uint32_t stored, int storedLevelCount);

// Puts item at position (each from there on moves up by one); a position outside the
// vector puts it at the end. Returns where it went.
template <typename T>
int InsertAtPosition(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T> item, int position)
{
    if (position < 0 || position >= static_cast<int>(items.size())) {
        items.push_back(std::move(item));
        return static_cast<int>(items.size()) - 1;
    }
    items.insert(items.begin() + position, std::move(item));
    return position;
}
