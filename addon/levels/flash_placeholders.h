// Flash movies held back behind placeholders: a pale table of the movie's size stands in
// the page in its place, and the movie itself points at an address that plays nothing
// until the user clicks the placeholder. Transparent movies, the usual way of laying an ad
// over a page, get a placeholder that stays invisible.
#pragma once

#include "levels/page_status.h"
#include "popup/page/frame_tracker.h"

#include <windows.h>
#include <mshtml.h>

class CFlashMovie;

class CFlashPlaceholders {
public:
    explicit CFlashPlaceholders(CPageStatus& status) noexcept : m_status(status) {}

    // Movie numbers are unique within one top-level page.
    void RestartNumbers() noexcept { m_nNextNumber = 0; }
    // Registers the object element's movie with the frame; when `hold`, puts a movie that
    // the user has not started behind its placeholder. False when it is no Flash movie.
    bool Hold(CFrameTracker& tracker, IHTMLElement* element, bool hold);

private:
    void Replace(CFrameTracker& tracker, CFlashObjRecord& record, const CFlashMovie& movie);

    CPageStatus& m_status;
    int m_nNextNumber = 0;
};

// Shows or hides an element ("visible"/"inline" or "hidden"/"none").
void ShowElement(IHTMLElement* element, bool show);
