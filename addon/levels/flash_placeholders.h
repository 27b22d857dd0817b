// Flash movies held back behind placeholders: a pale table of the movie's size stands in
// the page in its place, and the movie itself points at an address that plays nothing
// until the user clicks the placeholder. Transparent movies, the usual way of laying an ad
// over a page, get a placeholder that stays invisible.
#pragma once

#include "levels/page_status.h"
#include "popup/page/frame_tracker.h"

#include <windows.h>
#include <mshtml.h>

#include <optional>
#include <string>

class CFlashMovie;

class CFlashPlaceholders {
public:
    explicit CFlashPlaceholders(CPageStatusMasks& status) noexcept : m_status(status) {}

    // Movie numbers are unique within one top-level page.
    void RestartNumbers() noexcept { m_nNextNumber = 0; }
    // Registers the object element's movie with the frame; when `hold`, puts a movie that
    // the user has not started behind its placeholder. False when it is no Flash movie.
    bool Hold(CFrameTracker& tracker, IHTMLElement* element, bool hold);

    // A press on a placeholder cell of the frame's page: its movie shows and, as the Ctrl key
    // and the movie's window mode say, plays. False when the element is no placeholder.
    bool OnPress(CFrameTracker& tracker, IHTMLElement* pressed, bool ctrlDown, HWND owner);
    // Every movie of the frame the user has not started; the number handled.
    int PlayAll(CFrameTracker& tracker, bool ctrlDown, HWND owner);

private:
    // Shows a held movie again; plays it when the Ctrl key and its window mode say so.
    void Play(CFlashObjRecord& record, const CFlashMovie& movie, IHTMLElement* cell, bool ctrlDown, HWND owner);
    void Replace(CFrameTracker& tracker, CFlashObjRecord& record, const CFlashMovie& movie);

    CPageStatusMasks& m_status;
    int m_nNextNumber = 0;
};

// The cursor resource over an element of the frame's page: over a placeholder cell the
// one that says a press shows the movie, over a movie object whether the user has started
// it; 0 over anything else.
UINT FlashCursorOver(const CFrameTracker& tracker, IHTMLElement* element);

// Whether a click on a held movie plays it. Transparent movies, which ads lay over pages,
// play only with Ctrl held, and so do movies whose window mode cannot be read; any other
// movie plays on a plain click.
bool ClickPlaysMovie(const std::optional<std::string>& windowMode, bool ctrlDown) noexcept;

// Shows or hides an element ("visible"/"inline" or "hidden"/"none").
void ShowElement(IHTMLElement* element, bool show);
