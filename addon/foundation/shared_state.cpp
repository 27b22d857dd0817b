#include "foundation/shared_state.h"

// Initialised data: the loader maps a shared section only when it has contents in the
// file, and zero is also the state every first process must see.
static SharedState g_sharedState __attribute__((section(".qmrShar"), shared)) = {0, 0, 0, 0, 0};

SharedState& GetSharedState() noexcept
{
    return g_sharedState;
}
