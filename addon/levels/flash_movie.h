// A Flash movie's control, reached through the object element that holds it. Its methods
// and properties are called by name through the control's automation interface, so any
// version of the control answers, whatever the layout of its own interface.
#pragma once

#include "winlib/com_ptr.h"

#include <windows.h>
#include <mshtml.h>

#include <optional>
#include <string>

class CFlashMovie {
public:
    // The control of the element when it is a Flash movie; none otherwise.
    static std::optional<CFlashMovie> Of(IHTMLElement* element);
    static std::optional<CFlashMovie> OfControl(IDispatch* control);

    // The control has a client site: it is placed in the page.
    bool IsSited() const;
    // 0 loading ... 3 interactive, 4 complete; -1 when it cannot be read.
    long ReadyState() const;
    std::string Movie() const;
    bool SetMovie(const std::string& address) const;
    // "transparent", "opaque", "window"; nullopt when it cannot be read.
    std::optional<std::string> WindowMode() const;
    void Stop() const;
    void Play() const;
    void Rewind() const;
    void Zoom(long percent) const;
    void TPlay(const std::string& target) const;
    void SetMenu(bool full) const;
    void SetPlaying(bool playing) const;

private:
    explicit CFlashMovie(winlib::ComPtr<IDispatch> control) : m_control(std::move(control)) {}
    HRESULT Call(const wchar_t* name, WORD kind, VARIANT* args, UINT count, VARIANT* result) const;
    void CallMethod(const wchar_t* name) const;

    winlib::ComPtr<IDispatch> m_control;
};
