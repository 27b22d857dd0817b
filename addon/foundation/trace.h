// The diagnostic trace: printf-style lines appended to "awtrace.txt" in the data folder
// while the setting Logging is nonzero. Every line format ends in "\r\n". Both calls go to
// the process's CTraceFile (trace_file.h) and do nothing once it has been ended.
#pragma once

// Writes the line when Logging is nonzero.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the line when level <= Logging.
void TraceAt(unsigned level, const char* format, ...) __attribute__((format(printf, 2, 3)));
