// The browser's history store, beyond the "Visited:" entries of the URL cache.
#pragma once

// Creates the store and clears it. False when it cannot be created or refuses.
bool ClearHistoryStore();
