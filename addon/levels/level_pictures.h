// The picture every level shows in the Order Levels dialog. One image list serves the
// whole process: it is made from bitmap 102 the first time it is asked for and kept
// until the module unloads.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Null when the bitmap cannot be loaded; the tree then shows the names alone.
HIMAGELIST LevelPictures();
