// Reading a dialog window's title and children for the recognition.
#pragma once

#include "dialogs/dialog_recognition.h"

#include <windows.h>

// Titles and texts are read into 4000 characters, as the browser's texts never need more.
DialogLooks ReadDialogLooks(HWND dialog);
// The process's localised texts as the recognition wants them.
DialogTexts CurrentDialogTexts();
// A window's text, at most 4000 characters.
std::string WindowText(HWND window);
