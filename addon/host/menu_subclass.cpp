#include "host/menu_subclass.h"

#include <memory>

void CMenuSubclass::Attach(HWND menuWindow)
{
    auto subclass = std::make_unique<CMenuSubclass>();
    if (subclass->Subclass(menuWindow))
        winlib::ReleaseToWindow(std::move(subclass));
}

const winlib::MessageTable<CMenuSubclass>& CMenuSubclass::MessageMap()
{
    static const winlib::MessageEntry<CMenuSubclass> entries[] = {
        {WM_PAINT, &CMenuSubclass::OnPaint},
        {WM_ERASEBKGND, &CMenuSubclass::OnEraseBackground},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CMenuSubclass::OnPaint(UINT, WPARAM, LPARAM, bool&)
{
    ::ValidateRect(Handle(), nullptr);
    return 0;
}

LRESULT CMenuSubclass::OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
