// Starting the user's source viewer, and trying whether a program can be started at all.
#pragma once

#include <string>

// Runs the program on the file, shown normally, and gives the new window about a second
// to come up while this thread keeps serving its own messages. False when the command
// line cannot be made or the process not started.
bool StartViewer(const std::string& program, const std::string& file);

// The same pause alone, as between the views of two frames.
void LetViewerSettle();

// Starts the program suspended and ends it at once: false when it cannot be started.
bool CanStartProgram(const std::string& program);
