#include "options/view_source/view_source_query.h"

#include "foundation/data_folder.h"
#include "foundation/format_text.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/view_source/viewer_process.h"
#include "resources/resource.h"

#include <commdlg.h>
#include <shlobj.h>

namespace {

// "|" stands for the separators the filter string needs between and after its parts.
constexpr char kProgramFilter[] = "Program Files (*.exe)|*.exe|All Files|*.*||";

struct BoxBit {
    int controlId;
    DWORD bit;
    UINT tipId;
};

constexpr BoxBit kBoxes[] = {
    {IDC_VIEW_SOURCE_HTML, view_source_bit::kHtml, IDS_TIP_VIEW_HTML},
    {IDC_VIEW_SOURCE_SCRIPTS, view_source_bit::kScripts, IDS_TIP_VIEW_SCRIPTS},
    {IDC_VIEW_SOURCE_STYLE_SHEETS, view_source_bit::kStyleSheets, IDS_TIP_VIEW_STYLE_SHEETS},
};

std::string ExistingFolderOf(const std::string& program)
{
    const size_t slash = program.find_last_of("\\/");
    if (slash == std::string::npos)
        return std::string();
    const std::string folder = program.substr(0, slash);
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : std::string();
}

} // namespace

CViewSourceQuery::CViewSourceQuery() : MessageMapped(IDD_VIEW_SOURCE_QUERY) {}

const winlib::MessageTable<CViewSourceQuery>& CViewSourceQuery::MessageMap()
{
    static const winlib::MessageEntry<CViewSourceQuery> entries[] = {
        {WM_INITDIALOG, &CViewSourceQuery::OnInitDialog},
        {WM_COMMAND, &CViewSourceQuery::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CViewSourceQuery::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    CenterOverOwner();
    ::SendDlgItemMessageA(Handle(), IDC_VIEW_SOURCE_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconA(nullptr, IDI_QUESTION)), 0);
    const DWORD prefs = ReadSetting(setting::ViewSourcePrefs);
    CreateToolTips(false);
    for (const BoxBit& box : kBoxes) {
        ::CheckDlgButton(Handle(), box.controlId, (prefs & box.bit) ? BST_CHECKED : BST_UNCHECKED);
        AddToolTip(box.controlId, box.tipId);
    }
    ::SendDlgItemMessageA(Handle(), IDC_VIEW_SOURCE_PROGRAM, EM_LIMITTEXT, MAX_PATH - 1, 0);
    ::SetDlgItemTextA(Handle(), IDC_VIEW_SOURCE_PROGRAM, ReadSetting(setting::VSProgram).c_str());
    return TRUE;
}

LRESULT CViewSourceQuery::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_VIEW_SOURCE_BROWSE:
        Browse();
        break;
    case IDOK:
        Accept();
        break;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

void CViewSourceQuery::Browse()
{
    std::string folder = ExistingFolderOf(GetItemText(IDC_VIEW_SOURCE_PROGRAM, true));
    if (folder.empty())
        folder = GetSpecialFolder(CSIDL_PROGRAM_FILES);
    if (folder.empty())
        folder = ".";
    std::string filter = kProgramFilter;
    ReplaceChar(filter, '|', '\0');
    char path[MAX_PATH] = {};
    OPENFILENAMEA open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = Handle();
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = path;
    open.nMaxFile = MAX_PATH;
    open.lpstrInitialDir = folder.c_str();
    open.lpstrDefExt = "exe"; // the dialog adds the period itself
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (::GetOpenFileNameA(&open))
        ::SetDlgItemTextA(Handle(), IDC_VIEW_SOURCE_PROGRAM, path);
}

void CViewSourceQuery::Accept()
{
    const std::string program = GetItemText(IDC_VIEW_SOURCE_PROGRAM, true);
    const bool changed = program != ReadSetting(setting::VSProgram);
    if (changed && !CanStartProgram(program)) {
        const std::string text = FillPlaceholders(LoadResourceString(IDS_PROGRAM_NOT_FOUND), {program});
        ::MessageBoxA(Handle(), text.c_str(), LoadResourceString(IDS_PROJNAME).c_str(), MB_OK | MB_ICONSTOP);
        ::SetFocus(::GetDlgItem(Handle(), IDC_VIEW_SOURCE_PROGRAM));
        return;
    }
    DWORD bits = 0;
    for (const BoxBit& box : kBoxes)
        if (::IsDlgButtonChecked(Handle(), box.controlId) == BST_CHECKED)
            bits |= box.bit;
    if (::IsDlgButtonChecked(Handle(), IDC_VIEW_SOURCE_DONT_ASK) == BST_CHECKED)
        bits |= view_source_bit::kDontAsk;
    WriteSetting(setting::ViewSourcePrefs,
                 (ReadSetting(setting::ViewSourcePrefs) & ~view_source_bit::kOwnMask) | bits);
    if (changed)
        WriteSetting(setting::VSProgram, program);
    m_choices.html = (bits & view_source_bit::kHtml) != 0;
    m_choices.scripts = (bits & view_source_bit::kScripts) != 0;
    m_choices.styleSheets = (bits & view_source_bit::kStyleSheets) != 0;
    m_choices.program = program;
    EndDialog(IDOK);
}
