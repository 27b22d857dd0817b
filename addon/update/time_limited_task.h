// Runs a piece of work on a thread of its own and waits for it a limited time.
//
// Wine's XML object loads within put_URL, and for some inputs (an empty file among them) that
// call never returns; an address that stops answering may hold it as long. The work is done
// where a hang cannot reach the caller: on time-out the caller goes on and the thread is left
// to end whenever it does, holding everything it uses (the task and what the task captured)
// and a reference to this module, so that its code is not unloaded under it.
#pragma once

#include <windows.h>

#include <functional>

// The task's result, or timeoutResult when it has not ended within limitMs (or the thread
// cannot be started: then 1, the general failure). COM is initialised on the task's thread.
// Messages sent to the calling thread are served meanwhile.
int RunWithTimeLimit(DWORD limitMs, std::function<int()> task, int timeoutResult);
