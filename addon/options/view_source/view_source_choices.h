// What "View source for all frames" views and with which program: the low four bits of
// ViewSourcePrefs (the bits from 0x0100 up are the cache query's) and VSProgram.
#pragma once

#include <windows.h>

#include <string>

namespace view_source_bit {
inline constexpr DWORD kHtml = 0x1;
inline constexpr DWORD kScripts = 0x2;
inline constexpr DWORD kStyleSheets = 0x4;
inline constexpr DWORD kDontAsk = 0x8;
inline constexpr DWORD kOwnMask = 0xF;
} // namespace view_source_bit

struct ViewSourceChoices {
    bool html = false;
    bool scripts = false;
    bool styleSheets = false;
    std::string program;
};

// The choices stored in the settings, and whether the question is to be asked first.
ViewSourceChoices StoredViewSourceChoices();
bool AskWhichSourceToView();
