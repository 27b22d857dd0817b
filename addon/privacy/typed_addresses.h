// The addresses the user typed into the browser's address bar.
#pragma once

// Deletes every named value of the typed-address key; the key itself stays. True when
// nothing named is left (also when there was no key).
bool ClearTypedAddresses();
