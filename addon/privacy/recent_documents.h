// The user's Recent folder: shortcuts to the documents opened lately.
#pragma once

#include "privacy/cleanup_request.h"

// Deletes every file in the Recent folder and its subfolders, and the emptied subfolders;
// the folder itself stays. Each deleted file counts as a file, with its size freed; one
// that cannot be deleted is counted as not deleted and skipped.
void ClearRecentDocuments(CleanupCounters& counters);
