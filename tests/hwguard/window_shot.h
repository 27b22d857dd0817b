// Pictures of what is on the screen, for the demo: the pixels of a part of the screen,
// saved as a PNG file through the Windows Imaging Component.
#pragma once

#include <windows.h>

#include <string>

namespace hwtest {

// Saves `area` of the screen to `path` (a Windows path). False when it cannot.
bool SaveScreenPng(const RECT& area, const std::string& path);

} // namespace hwtest
