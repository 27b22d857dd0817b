// The help window: the text of "about.txt" beside the program, a link to the vendor's
// product page and an OK button. Shown modally over the manager.
#pragma once

#include "winlib/handles.h"
#include "winlib/window.h"

#include <string>

namespace hwguard {

inline constexpr char kHelpFile[] = "about.txt";
inline constexpr char kHelpCaptionSuffix[] = " Help";

class TfrmAbout : public winlib::WindowImpl<TfrmAbout> {
public:
    static const char* ClassName() { return "TfrmAbout"; }
    static const winlib::MessageTable<TfrmAbout>& MessageMap();

    explicit TfrmAbout(std::string productPage);

    // Shows the window with `owner` disabled until it closes. A help file that cannot be
    // read is reported first; the window then shows its built-in text.
    void ShowModal(HWND owner);

    // The help text from `path`; false (and the system's reason) when it cannot be read.
    static bool LoadHelpText(const std::string& path, std::string& text, DWORD& error);

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCtlColorStatic(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnSetCursor(UINT, WPARAM wParam, LPARAM, bool& handled);

    HWND AddControl(const char* windowClass, const char* text, DWORD style, DWORD exStyle, int x,
                    int y, int width, int height, int id, HFONT font);
    void Label1Click();
    void Close();

    std::string m_productPage;
    std::string m_helpText;
    bool m_bClosed = false;
    winlib::OwnedFont m_font;
    winlib::OwnedFont m_linkFont;
};

} // namespace hwguard
