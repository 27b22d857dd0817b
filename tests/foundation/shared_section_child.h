// The child half of the shared-section test, run before any test when the program is
// started with this flag.
#pragma once

inline constexpr char kSharedSectionChild[] = "--shared-section-child";

int RunSharedSectionChild(int argc, char** argv);
