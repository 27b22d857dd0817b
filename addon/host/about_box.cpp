#include "host/about_box.h"

#include "foundation/format_text.h"
#include "foundation/module_version.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

namespace {

std::string DialogItemText(HWND dialog, int id)
{
    // Text beyond 255 characters is cut; if the item cannot be read, the zeroed buffer yields an
    // empty string.
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

} // namespace

CAboutBox::CAboutBox() : MessageMapped(IDD_ABOUT) {}

const winlib::MessageTable<CAboutBox>& CAboutBox::MessageMap()
{
    static const winlib::MessageEntry<CAboutBox> entries[] = {
        {WM_INITDIALOG, &CAboutBox::OnInitDialog},
        {WM_COMMAND, &CAboutBox::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CAboutBox::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    EmboldenName();
    // The template's version text is the format, so that a translated dialog keeps its
    // own wording around the number.
    const std::string versionFormat = DialogItemText(Handle(), IDC_ABOUT_VERSION);
    ::SetDlgItemTextA(Handle(), IDC_ABOUT_VERSION, FillPlaceholders(versionFormat, {ModuleFileVersion()}).c_str());
    ::SetDlgItemTextA(Handle(), IDC_ABOUT_COUNT,
                      AboutCountLine(ReadSetting(setting::BlockedCount), ReadSetting(setting::AnnoyanceCount)).c_str());
    return TRUE;
}

// The product's name in bold, a little larger than the dialog's font.
void CAboutBox::EmboldenName()
{
    const HWND name = ::GetDlgItem(Handle(), IDC_ABOUT_NAME);
    const auto dialogFont = reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0));
    LOGFONTA look{};
    // When a handle or the font's description is lacking, the name simply keeps the dialog's own
    // font.
    if (!name || !dialogFont || !::GetObjectA(dialogFont, sizeof look, &look))
        return;
    look.lfWeight = FW_BOLD;
    // The sign survives, and with it the choice between character and cell height: -12 becomes
    // -15, and 16 becomes 20.
    look.lfHeight = look.lfHeight * 5 / 4;
    // WM_SETFONT does not hand over ownership, so the font stays in a member for as long as the
    // control draws with it.
    m_nameFont.reset(::CreateFontIndirectA(&look));
    if (m_nameFont)
        ::SendMessageA(name, WM_SETFONT, reinterpret_cast<WPARAM>(m_nameFont.get()), FALSE);
}

LRESULT CAboutBox::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL) {
        // Leaves other commands unhandled for the base class or the default processing.
        handled = false;
        return 0;
    }
    EndDialog(id);
    return 0;
}

std::string AboutCountLine(DWORD blockedPopups, DWORD otherAnnoyances)
{
    if (otherAnnoyances == 0)
        return FillPlaceholders(LoadResourceString(IDS_BLOCKED_TOTAL), {std::to_string(blockedPopups)});
    return FillPlaceholders(LoadResourceString(IDS_BLOCKED_WITH_ANNOYANCES),
                            {std::to_string(blockedPopups), std::to_string(otherAnnoyances)});
}

void ShowAboutBox(HWND owner)
{
    CAboutBox().DoModal(owner);
}
