// The page-status button's tooltip paints its text itself, each element with its picture
// beside its line, as the "Web page status" dialog does. Every other tool of the same
// tooltip control is left to the control's own painting.
#pragma once

#include "levels/status_text.h"
#include "winlib/window_subclass.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

class CStatusTipSubclass : public winlib::SubclassImpl<CStatusTipSubclass> {
public:
    // The page status at the moment the tooltip paints.
    using Facts = std::function<PageStatusFacts()>;

    // tool: the tool id of the page-status button; images: the toolbar's pictures.
    CStatusTipSubclass(UINT_PTR tool, HIMAGELIST images, Facts facts)
        : m_nTool(tool), m_images(images), m_facts(std::move(facts))
    {
    }

    static const winlib::MessageTable<CStatusTipSubclass>& MessageMap();

    // Room left of the text for the pictures; the toolbar gives it to the status tool only.
    static RECT StatusMargins() noexcept;

private:
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool ShowsStatusTool() const noexcept;
    // The balloon's outline; null for a rectangular tip.
    HRGN Outline() const noexcept;
    RECT TextPlace(HDC dc, const std::string& text, const RECT& client) const noexcept;

    UINT_PTR m_nTool;
    HIMAGELIST m_images;
    Facts m_facts;
};
