// The help window: the text of "about.txt" beside the program, a link to the vendor's
// product page and an OK button. A dialog laid out in the resource script (IDD_frmAbout),
// shown modally over the manager.
#pragma once

#include "winlib/dialog.h"
#include "winlib/handles.h"

#include <string>

namespace hwguard {

inline constexpr char kHelpFile[] = "about.txt";
inline constexpr char kHelpCaptionSuffix[] = " Help";
inline constexpr char kHelpClass[] = "TfrmAbout";

class TfrmAbout : public winlib::DialogImpl<TfrmAbout> {
public:
    static const winlib::MessageTable<TfrmAbout>& MessageMap();

    explicit TfrmAbout(std::string productPage);

    // Shows the window with `owner` disabled until it closes. A help file that cannot be
    // read is reported first; the window then shows its built-in text.
    void ShowModal(HWND owner);

    // The help text from `path`; false (and the system's reason) when it cannot be read.
    static bool LoadHelpText(const std::string& path, std::string& text, DWORD& error);

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnCtlColorStatic(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnSetCursor(UINT, WPARAM wParam, LPARAM, bool& handled);

    void ShowLink();
    void Label1Click();

    std::string m_productPage;
    std::string m_helpText;
    winlib::OwnedFont m_linkFont;
};

} // namespace hwguard
