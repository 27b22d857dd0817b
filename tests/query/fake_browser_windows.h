// Windows standing in for the browser's around a held popup, on the calling thread: the
// popup's frame with its page view and its own toolbar, and the toolbar of the browser
// window that asked for the popup. They record what the code under test tells them.
#pragma once

#include "foundation/popup_handoff.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace test {

// A top-level frame holding a page view ("Internet Explorer_Server", client area
// 300 by 200) and a toolbar that answers kNotifyGetPageAddress by sending shownAddress back to
// the asking window (nothing when it is empty). The frame records the PopupStateMsg codes it receives and destroys itself
// on WM_CLOSE.
class FakePopupFrame {
public:
    static constexpr int kPageWidth = 300;
    static constexpr int kPageHeight = 200;

    FakePopupFrame();
    ~FakePopupFrame();
    FakePopupFrame(const FakePopupFrame&) = delete;
    FakePopupFrame& operator=(const FakePopupFrame&) = delete;

    HWND frame() const { return m_frame; }
    bool Closed() const { return m_bClosed; }
    // The query window inside the frame, if any.
    HWND QueryWindow() const;
    const std::vector<WPARAM>& PopupStateCodes() const { return m_codes; }

    std::string shownAddress;

private:
    static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_frame = nullptr;
    bool m_bClosed = false;
    std::vector<WPARAM> m_codes;
};

// A browser frame with the add-on's toolbar inside; the toolbar keeps the last popups
// handed to it (WM_COPYDATA, kNotifyPopupSuppressed) and the codes it receives.
class FakeOriginToolbar {
public:
    FakeOriginToolbar();
    ~FakeOriginToolbar();
    FakeOriginToolbar(const FakeOriginToolbar&) = delete;
    FakeOriginToolbar& operator=(const FakeOriginToolbar&) = delete;

    HWND toolbar() const { return m_toolbar; }
    const std::vector<PopupHandoff>& LastPopups() const { return m_lastPopups; }
    const std::vector<LPARAM>& Codes() const { return m_codes; }

private:
    static LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_frame = nullptr;
    HWND m_toolbar = nullptr;
    std::vector<PopupHandoff> m_lastPopups;
    std::vector<LPARAM> m_codes;
};

} // namespace test
