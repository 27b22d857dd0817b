// The program as a whole: its title (the caption of its message boxes and of the help
// window) and its plain message boxes.
#pragma once

#include <windows.h>

#include <string>

namespace hwguard {

inline constexpr char kStartTitle[] = "Larkspire Hushwire Blocker";

class CApplication {
public:
    static const std::string& Title();
    static void SetTitle(std::string title);
    // A plain information box with the title as caption and an OK button.
    static void ShowMessage(HWND owner, const std::string& text);
    // The system's text for a Win32 error code, without the line end.
    static std::string SystemMessage(DWORD error);
    // An error box for a start that cannot go on: "System Error.  Code: N." and the reason.
    static void ShowSystemError(DWORD error);
    // A string of the program's string table.
    static std::string LoadText(UINT id);
};

} // namespace hwguard
