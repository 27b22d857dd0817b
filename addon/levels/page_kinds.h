// The kinds of annoying page content that the page status counts, one bit each. The same
// bits name a kind in the status masks, in the status text and on the page-status pictures.
#pragma once

#include <windows.h>

namespace page_kind {
inline constexpr DWORD kFlash = 0x1;
inline constexpr DWORD kTimers = 0x2;
inline constexpr DWORD kMarquees = 0x4;
inline constexpr DWORD kActiveX = 0x8;
inline constexpr DWORD kJava = 0x10;
inline constexpr DWORD kMouseTricks = 0x20;
inline constexpr DWORD kWarnings = 0x40;
inline constexpr DWORD kScripts = 0x80;
inline constexpr DWORD kPopups = 0x100;
inline constexpr DWORD kAnimatedImages = 0x200;
inline constexpr DWORD kMetaRefresh = 0x400;
inline constexpr DWORD kResize = 0x800;
inline constexpr DWORD kCookies = 0x1000;
inline constexpr DWORD kBackgroundSound = 0x2000;
inline constexpr DWORD kImages = 0x4000;
// Not a kind of its own: says that the scripts found came with a NOSCRIPT alternative.
inline constexpr DWORD kNoScript = 0x80000000;
// Bits 0 to 14 are kinds.
inline constexpr int kKindCount = 15;
} // namespace page_kind

// The bit of the "Warnings" setting that lets a kind be reported as found and left alone;
// 0 for a mask that is no single kind.
DWORD WarnMeBit(DWORD kind) noexcept;

// What of a found mask may be reported: first widened (a Flash movie is also an ActiveX
// control, a mouse trick also a script), then each bit kept only while its "warn me" bit is
// set in `warnings`.
DWORD ReportableFound(DWORD mask, DWORD warnings) noexcept;
