// What is selected in a list box of several selections, as the list editors read it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The indices of the selected lines, in list order.
std::vector<int> SelectedListBoxIndices(HWND box);
// Their texts, in the same order.
std::vector<std::string> SelectedListBoxTexts(HWND box);
