/*
 * Both calls pass their variable arguments on as a va_list to the process's CTraceFile, which
 * checks the level and formats; with no trace file they return before va_start.
 */
#include "foundation/trace.h"

#include "foundation/trace_file.h"

#include <cstdarg>

void Trace(const char* format, ...)
{
    CTraceFile* const trace = ProcessTraceFile();
    if (!trace)
        return;
    va_list args;
    va_start(args, format);
    trace->TraceV(format, args);
    va_end(args);
}

void TraceAt(unsigned level, const char* format, ...)
{
    CTraceFile* const trace = ProcessTraceFile();
    if (!trace)
        return;
    va_list args;
    va_start(args, format);
    trace->TraceAtV(level, format, args);
    va_end(args);
}
