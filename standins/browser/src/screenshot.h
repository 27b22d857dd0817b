// `screenshot "NAME"`: a picture of what a user sees of the browser, and the pixel
// checks that prove such a picture shows a window and is not an empty rectangle.
//
// The picture is read from this process's screen DC, which shows its windows whole; a
// picture of the display taken from outside shows dialogs as black rectangles (see
// tests/support/screen_capture.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace browser {

// A top-level window the picture shows, in picture coordinates.
struct ShownWindow {
    HWND window = nullptr;
    std::string title;
    RECT box{};
    bool captioned = false;
    std::vector<RECT> pushButtons; // visible push buttons inside it
};

struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<ShownWindow> windows; // front first
};

class CScreenshot {
public:
    // Saves a picture of the part of the screen that this process's visible windows
    // cover (with a small margin) as a PNG file at `path`.
    static bool Take(const std::string& path, Picture& picture, std::string& error);

    // True when the saved file shows the window titled `title`: its caption in one of
    // the system's caption colours and the face colour on each of its push buttons.
    static bool Shows(const Picture& picture, const std::string& title, std::string& why);

    // One line for the transcript: the file and the windows with their places.
    static std::string Describe(const Picture& picture);
};

} // namespace browser
