/*
 * Ties each kind of page content to its warning bit in one table, and uses that table to filter
 * what was found.
 */
#include "levels/page_kinds.h"

namespace {

struct KindWarning {
    DWORD kind;
    DWORD warnMe;
};

// The two sets of bits are numbered independently, so a kind cannot be compared with the warnings
// directly. kNoScript shares 0x1 with kScripts: one warning governs both.
constexpr KindWarning kWarnings[] = {
    {page_kind::kFlash, 0x8},          {page_kind::kTimers, 0x200},
    {page_kind::kMarquees, 0x100},     {page_kind::kActiveX, 0x80},
    {page_kind::kJava, 0x20},          {page_kind::kMouseTricks, 0x400},
    {page_kind::kWarnings, 0x800},     {page_kind::kScripts, 0x1},
    {page_kind::kPopups, 0x1000},      {page_kind::kAnimatedImages, 0x4},
    {page_kind::kMetaRefresh, 0x2000}, {page_kind::kResize, 0x4000},
    {page_kind::kCookies, 0x40},       {page_kind::kBackgroundSound, 0x10},
    {page_kind::kImages, 0x2},         {page_kind::kNoScript, 0x1},
};

} // namespace

DWORD WarnMeBit(DWORD kind) noexcept
{
    for (const KindWarning& entry : kWarnings) {
        if (entry.kind == kind)
            return entry.warnMe;
    }
    return 0;
}

DWORD ReportableFound(DWORD mask, DWORD warnings) noexcept
{
    // Widening must come before the filter: Flash alone (0x1) becomes 0x9, and with warnings 0x80
    // the result is 0x8, ActiveX.
    if (mask & page_kind::kFlash)
        mask |= page_kind::kActiveX;
    if (mask & page_kind::kMouseTricks)
        mask |= page_kind::kScripts;
    DWORD kept = 0;
    for (const KindWarning& entry : kWarnings) {
        if ((mask & entry.kind) && (warnings & entry.warnMe))
            kept |= entry.kind;
    }
    return kept;
}
