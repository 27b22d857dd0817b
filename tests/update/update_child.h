// This test program started as another browser process that runs one settings update.
#pragma once

// The first argument that makes the program such a child.
inline constexpr char kUpdateChild[] = "--settings-update-child";

// Released once by each child just before its update, when the test made it.
inline constexpr char kUpdateChildReady[] = "AdwardenTestsUpdateChildReady";

// Exit codes of the child: the update read the file, or found it unchanged; any other
// code is 100 + the update's code.
inline constexpr int kChildApplied = 1;
inline constexpr int kChildFoundUnchanged = 0;

int RunUpdateChild();
