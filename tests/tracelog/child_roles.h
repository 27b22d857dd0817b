// What a copy of the test program does when it plays another browser process.
#pragma once

#include <string>

// "end-trace": traces a line, ends the process's trace, traces again. Exit code 0 when
// the trace is gone afterwards.
// "append TAG RECORDS LINES EVENT SEMAPHORE": releases the named semaphore once and waits
// until the named event is set, then writes LINES trace lines ChildTraceLine(TAG, process, i)
// and adds RECORDS log entries from origin "http://origin.example/TAG" to
// ChildDestination(TAG, i). Exit code 0 when it ran.
// "read-newest COUNT EVENT SEMAPHORE STOP": releases the semaphore, waits for the event,
// then reads the newest COUNT log records again and again until the named STOP event is
// set. Exit code 0 when every read succeeded and gave whole records of "append" children
// (each child's in its order, none skipped); 3 when a read failed, 4 when a record was
// not whole.
// "append-limited BYTES DESTINATION": adds one log entry to DESTINATION while the files of
// the process may grow to BYTES only (Wine on x86-64 only; exit code 2 elsewhere).
int RunChildRole(int argc, char** argv);

// The file-size limit of "append-limited" is asked of the Linux kernel under Wine.
bool RunsUnderWine();

std::string ChildDestination(const std::string& tag, int index);
// Long enough that a line torn by another process's write would show.
std::string ChildTraceLine(const std::string& tag, unsigned processId, int index);
