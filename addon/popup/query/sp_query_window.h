// The hidden window that carries a held popup from the birth of its frame to its end. The
// creation hook makes it inside the new frame and hangs the popup's hand-off on it. A
// popup suppressed without asking is recorded (counted, logged, handed to its origin
// toolbar as "last popup") once, and its frame closed a while after its blank page has
// loaded, or after 10 seconds when nothing loads. A popup to be asked about is put to the
// user with the query dialog, whose answer closes the frame or lets it be.
//
// PopupStateMsg carries a QueryWindowCode: kQueryStart, kQueryBlankLoaded, kQueryTimerFired,
// kQueryFrameCloses. Texts arrive as WM_COPYDATA, which the window copies: the address the
// popup goes to (kQueryPopupNavigates) and the toolbar's answer to the question of the
// address the frame shows (kNotifyGetPageAddress). The window never takes memory or handles
// that other windows name. A suppressed popup is recorded exactly once, at the latest when
// its frame closes or its query window goes: a popup whose blank page never announces
// itself (a window opened on "about:blank" or a script address) is closed by its frame's
// own deadline before the 10-second fallback.
#pragma once

#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "winlib/window.h"

#include <optional>
#include <string>

class CSPQueryWindow : public winlib::WindowImpl<CSPQueryWindow> {
public:
    static const char* ClassName() noexcept { return names::kQueryWindowClass; }
    static const winlib::MessageTable<CSPQueryWindow>& MessageMap();

    // Creates a query window inside the frame, carrying the popup's hand-off; the object
    // goes with its window. Null when the window cannot be created.
    static HWND CreateIn(HWND frame, PopupHandoff handoff);

    static constexpr UINT_PTR kTimerId = 43947; // 0xABAB

private:
    explicit CSPQueryWindow(PopupHandoff handoff) : m_handoff(std::move(handoff)) {}

    LRESULT OnPopupState(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCopyData(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void Start();
    void BlankLoaded();
    void TimerFired();
    void PopupNavigates(const char* address);
    // The last moment to record a suppressed popup that was not recorded yet.
    void RecordBeforeTheEnd();
    // The frame's first navigation: false (and the window lets the frame go) when the
    // frame is not the popup this window was given.
    bool FirstNavigation(const std::string& address);
    // Restarts the timer; when it cannot run, the popup frame is closed at once.
    void StartTimer(UINT milliseconds);
    void RunQuery(HWND frame, const PopupHandoff& handoff);
    // Counts, logs and hands the popup to its origin toolbar; only the first call does.
    void RecordPopup(HWND frame, const PopupHandoff& handoff, const std::string& destination);
    // What the popup frame's own toolbar says it shows; empty when it does not answer.
    std::string AddressShownBy(HWND frame);
    HWND PopupFrame() const;
    unsigned Identity() const noexcept;

    // The popup's hand-off until the popup is answered or closed.
    std::optional<PopupHandoff> m_handoff;
    bool m_bRecorded = false;
    // The toolbar's answer to the question of the address shown (kNotifyGetPageAddress).
    std::optional<std::string> m_shownAddress;
};

// The destination that a popup's log entry shows: what its own toolbar says the frame
// displays when the requested address means nothing (a script address, "about:blank",
// "blank"), without the browser's "about:blank%01%01" prefix.
bool IsMeaninglessDestination(const std::string& destination);
// Whether a frame whose first navigation goes to address is the popup that was decided
// for destination (in the decision's normalised form).
bool IsFirstAddressOfPopup(const std::string& destination, const std::string& address);
std::string WithoutBlankPrefix(const std::string& destination);

// The size of the frame's page area (its names::kBrowserViewClass window's client
// area); 0 by 0 when it has none.
SIZE PageAreaOf(HWND frame);
