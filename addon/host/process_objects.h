// The objects one copy of the add-on keeps per process, made when the module loads and
// destroyed when it unloads, and the work the first band of a process does for them.
//
// Loading runs under the loader lock, in every process the system-wide hooks carry the
// module into, so it makes only what is cheap and cannot wait: no file is read there, no
// box is shown, no message is pumped. What may wait on a share, a lock file or the user —
// the settings wipe check with its question, the site lists — is done by the first band of
// the process, on its browser thread.
#pragma once

// Process attach: the platform flags, the add-on's messages, the dialog window classes,
// the trace file (with its started line), the suppressed-popup log and the monitor
// object, in this order. False when one of them could not be made.
bool CreateProcessObjects();
// Process detach: every thread's hooks removed, the window classes unregistered, then the
// objects destroyed in the order they were made.
void DestroyProcessObjects() noexcept;

// Every band when it is made, on its thread: the first of the process runs the settings
// wipe check; the lists and the levels are loaded unless they are; the monitor counts the
// band.
void BeginBand();
// Every band at its final release.
void EndBand() noexcept;
