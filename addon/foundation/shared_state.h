// The five words that every process loading the add-on sees as one: the module's
// ".qmrShar" data section is mapped shared by the loader.
#pragma once

#include <windows.h>

struct SharedState {
    DWORD hInstallHook;   // computer-based-training hook of the install-time browser start
    DWORD hInstallFrame;  // frame window that hook found
    DWORD dwInstallParam; // handed from the install-time start to the toolbar placement
    DWORD nBandInstances; // band objects alive in all processes; changed under the thread mutex
    DWORD hQueryOwner;    // frame that had the focus when a suppressed popup was created
};

// The shared record of this module.
SharedState& GetSharedState() noexcept;
