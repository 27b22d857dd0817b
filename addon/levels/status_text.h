// The page status in words: what the add-on turned off on the page and what it found and
// left alone, as the page-status button's tooltip and the "Web page status" dialog show it,
// with the picture that goes beside each element's line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct PageStatusFacts {
    int state = 0; // 0 nothing found, 1 found and left alone, 2 turned off
    DWORD turnedOff = 0;
    DWORD found = 0;
    bool disabled = false;
};

// An element's line in the status text and its picture in the toolbar's image list.
struct StatusPicture {
    int line = 0;
    int image = 0;
};

struct StatusReport {
    std::string text;
    std::vector<StatusPicture> pictures;
};

// For each kind set in the mask, in bit order: an empty line and the kind's name.
std::string ElementList(DWORD mask);
StatusReport BuildStatusReport(const PageStatusFacts& facts);
inline std::string StatusText(const PageStatusFacts& facts)
{
    return BuildStatusReport(facts).text;
}
