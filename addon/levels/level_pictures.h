// The pictures of the Order Levels dialog: the one every level shows, and the arrows at
// the ends of the line that shows where a dragged level will go. Each image list serves
// the whole process: it is made the first time it is asked for and kept until the module
// unloads.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Each is null when its bitmap cannot be loaded; the dialog then goes without it.
HIMAGELIST LevelPictures();
HIMAGELIST DropArrowLeft();
HIMAGELIST DropArrowRight();

// The size of one drop arrow.
inline constexpr int kDropArrowWidth = 6;
inline constexpr int kDropArrowHeight = 9;
