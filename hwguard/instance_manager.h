// One hwguard per logon: the first instance keeps a hidden window that later starts find
// and hand their first parameter to, and those later starts then end.
#pragma once

#include "winlib/handles.h"
#include "winlib/window.h"

#include <functional>
#include <string>

namespace hwguard {

inline constexpr char kInstanceMutexName[] = "hwguardapp";
inline constexpr char kInstanceWindowClass[] = "TInstanceManager";
inline constexpr char kInstanceWindowTitle[] = "hwguardapp";

class CInstanceWindow : public winlib::WindowImpl<CInstanceWindow> {
public:
    using Callback = std::function<void(const std::string& text, ULONG_PTR number)>;

    static const char* ClassName() { return kInstanceWindowClass; }
    static const winlib::MessageTable<CInstanceWindow>& MessageMap();

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    const std::string& LastText() const { return m_lastText; }
    ULONG_PTR LastNumber() const { return m_lastNumber; }

private:
    LRESULT OnCopyData(UINT, WPARAM, LPARAM lParam, bool& handled);

    Callback m_callback;
    std::string m_lastText;
    ULONG_PTR m_lastNumber = 0;
};

class CInstanceManager {
public:
    enum class StartResult {
        FirstInstance,         // go on; the instance window is up
        ContinueWithoutWindow, // another instance exists but refused the hand-over: go on
        End,                   // the other instance took the parameter (or could not be
                               // waited for): end this one quietly
        Failed,                // end this one; LastError() says why
    };

    // Runs before any form exists. `parameter` is this start's first parameter ("" when none).
    StartResult Start(const std::string& parameter);
    DWORD LastError() const { return m_lastError; }

    // The instance window; null unless this is the first instance.
    CInstanceWindow* Window() { return m_window.Handle() ? &m_window : nullptr; }

    static constexpr DWORD kMutexWaitMs = 5000;
    static constexpr UINT kHandOverTimeoutMs = 10000;

private:
    StartResult HandOver(const std::string& parameter);
    StartResult Fail();

    winlib::KernelHandle m_mutex;
    CInstanceWindow m_window;
    DWORD m_lastError = ERROR_SUCCESS;
};

} // namespace hwguard
