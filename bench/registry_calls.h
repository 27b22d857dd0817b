// Counts the registry calls this program makes, by taking the place of the functions in
// its own import table (the add-on's libraries are linked into it, so their calls go
// through that table too).
#pragma once

struct RegistryCalls {
    unsigned long opens = 0;   // RegOpenKeyExA and RegCreateKeyExA: one per settings read
    unsigned long queries = 0; // RegQueryValueExA
};

// Installs the counters; false when the import table does not name the functions.
bool CountRegistryCalls();
RegistryCalls RegistryCallsSoFar();
