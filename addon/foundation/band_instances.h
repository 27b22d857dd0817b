// The count of band objects alive in all processes, kept in the shared section.
#pragma once

// A band attached to a browser.
void AttachBandInstance();
// A band detached; true when it was the last one in any process.
bool DetachBandInstance();
