#include "options/sp_sound_page.h"

#include "foundation/format_text.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <commdlg.h>
#include <mmsystem.h>

namespace {

const CSPPropPage::Tip kTips[] = {
    {IDC_SOUNDS_BLOCKED_FILE, 32804},   {IDC_SOUNDS_ALLOWED_FILE, 32805},
    {IDC_SOUNDS_BLOCKED_BROWSE, 32806}, {IDC_SOUNDS_ALLOWED_BROWSE, 32807},
    {IDC_SOUNDS_BLOCKED_PLAY, 32808},   {IDC_SOUNDS_ALLOWED_PLAY, 32809},
    {IDC_SOUNDS_BLOCKED_CLEAR, 32958},  {IDC_SOUNDS_ALLOWED_CLEAR, 32975},
};

// The folder part of a path, without the last backslash; "" when there is none.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string WindowsMediaFolder()
{
    char windows[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    return length && length < MAX_PATH ? JoinPath(windows, "Media") : std::string();
}

// The open-file dialog's own "Play the sound" button plays the file selected in it.
UINT_PTR CALLBACK OpenFileHook(HWND child, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND || LOWORD(wParam) != IDC_OPEN_SOUND_PLAY)
        return 0;
    const HWND explorer = ::GetParent(child);
    char path[MAX_PATH] = {};
    const LRESULT length = ::SendMessageA(explorer, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
    if (length > 0 && length <= MAX_PATH && FileExists(path))
        PlaySoundFile(path);
    return 1;
}

} // namespace

const CSPSoundPage::Row CSPSoundPage::kRows[2] = {
    {IDC_SOUNDS_BLOCKED_FILE, IDC_SOUNDS_BLOCKED_BROWSE, IDC_SOUNDS_BLOCKED_PLAY, IDC_SOUNDS_BLOCKED_CLEAR},
    {IDC_SOUNDS_ALLOWED_FILE, IDC_SOUNDS_ALLOWED_BROWSE, IDC_SOUNDS_ALLOWED_PLAY, IDC_SOUNDS_ALLOWED_CLEAR},
};

bool PlaySoundFile(const std::string& path)
{
    ::PlaySoundA(nullptr, nullptr, 0);
    return ::PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

CSPSoundPage::CSPSoundPage(CPropSheetSite& sheet) : MessageMapped(sheet, IDD_OPTIONS_SOUNDS, IDI_PAGE_SOUNDS) {}

const winlib::MessageTable<CSPSoundPage>& CSPSoundPage::MessageMap()
{
    static const winlib::MessageEntry<CSPSoundPage> entries[] = {
        {WM_COMMAND, &CSPSoundPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CSPSoundPage::OnInitPage()
{
    ::SetDlgItemTextA(Handle(), IDC_SOUNDS_BLOCKED_FILE, GetSuppressedSoundFile(false).c_str());
    ::SetDlgItemTextA(Handle(), IDC_SOUNDS_ALLOWED_FILE, GetAllowedSoundFile().c_str());
    m_bLocked = (ReadRestrictionMask(setting::Restrictions) & kRestrictSounds) != 0;
    for (const Row& row : kRows) {
        ::SendDlgItemMessageA(Handle(), row.edit, EM_LIMITTEXT, MAX_PATH - 1, 0);
        if (m_bLocked)
            for (int id : {row.edit, row.browse, row.clear})
                Enable(id, false);
        UpdateButtons(row);
    }
    AddToolTips(kTips);
}

void CSPSoundPage::UpdateButtons(const Row& row)
{
    const std::string path = GetItemText(row.edit, false);
    const bool exists = !path.empty() && FileExists(path);
    Enable(row.play, exists);
    Enable(row.clear, exists && !m_bLocked);
}

LRESULT CSPSoundPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    for (const Row& row : kRows) {
        if (id == row.edit && code == EN_CHANGE) {
            UpdateButtons(row);
            if (::SendDlgItemMessageA(Handle(), id, EM_GETMODIFY, 0, 0))
                SetModified(true);
            return 0;
        }
        if (code != BN_CLICKED)
            continue;
        if (id == row.play) {
            Play(row);
            return 0;
        }
        if (id == row.clear) {
            ::SetDlgItemTextA(Handle(), row.edit, "");
            SetModified(true);
            return 0;
        }
        if (id == row.browse) {
            Browse(row);
            return 0;
        }
    }
    handled = false;
    return 0;
}

void CSPSoundPage::Play(const Row& row)
{
    const std::string path = GetItemText(row.edit, false);
    if (!PlaySoundFile(path))
        Say(FillPlaceholders(LoadResourceString(IDS_CANNOT_PLAY), {path}), MB_OK | MB_ICONSTOP);
}

void CSPSoundPage::Browse(const Row& row)
{
    const std::string current = GetItemText(row.edit, false);
    std::string folder = FolderOf(current);
    if (folder.empty() || ::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        folder = WindowsMediaFolder();
    // "|" stands for the separators the filter string needs between and after its parts.
    std::string filter = LoadResourceString(IDS_SOUND_FILTER);
    ReplaceChar(filter, '|', '\0');
    char path[MAX_PATH] = {};
    OPENFILENAMEA open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = SheetWindow();
    open.hInstance = ModuleInstance();
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = path;
    open.nMaxFile = MAX_PATH;
    open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    open.lpstrDefExt = "wav";
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE |
                 OFN_ENABLEHOOK;
    open.lpTemplateName = MAKEINTRESOURCEA(IDD_OPEN_SOUND);
    open.lpfnHook = &OpenFileHook;
    if (!::GetOpenFileNameA(&open))
        return;
    ::SetDlgItemTextA(Handle(), row.edit, path);
    UpdateButtons(row);
    SetModified(true);
}

bool CSPSoundPage::OnApply()
{
    std::string paths[2];
    for (size_t i = 0; i < 2; ++i) {
        paths[i] = GetItemText(kRows[i].edit, false);
        if (!paths[i].empty() && !FileExists(paths[i])) {
            Say(FillPlaceholders(LoadResourceString(IDS_SOUND_MISSING), {paths[i]}), MB_OK | MB_ICONSTOP);
            ::SetFocus(::GetDlgItem(Handle(), kRows[i].edit));
            return false;
        }
    }
    // Only what the user changed is written: a page merely looked at leaves the default
    // sound as the default, not turned into a fixed path.
    if (!IsModified())
        return true;
    WriteSetting(setting::SupressedSoundFile, paths[0]);
    WriteSetting(setting::AllowedSoundFile, paths[1]);
    return true;
}
