#include "dialogs/dialog_guard.h"

#include <atomic>

namespace {

std::atomic<DialogGuardFactory> g_factory{nullptr};

} // namespace

void RegisterDialogGuard(DialogGuardFactory factory) noexcept
{
    g_factory = factory;
}

std::unique_ptr<GuardedDialog> GuardDialog(HWND dialog, HWND band)
{
    const DialogGuardFactory factory = g_factory;
    return factory ? factory(dialog, band) : nullptr;
}
