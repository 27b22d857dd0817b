#include "dialogs/dialog_looks.h"

#include "dialogs/aw_locale_stuff.h"
#include "foundation/utilities.h"

#include <vector>

namespace {

constexpr int kTextLimit = 4000;

StaticIcon IconOf(HWND control)
{
    const auto icon = reinterpret_cast<HICON>(::SendMessageA(control, STM_GETICON, 0, 0));
    if (!icon)
        return StaticIcon::None;
    if (icon == ::LoadIcon(nullptr, IDI_QUESTION))
        return StaticIcon::Question;
    if (icon == ::LoadIcon(nullptr, IDI_EXCLAMATION))
        return StaticIcon::Exclamation;
    return StaticIcon::Other;
}

} // namespace

std::string WindowText(HWND window)
{
    std::vector<char> buffer(kTextLimit + 1, '\0');
    const int length = ::GetWindowTextA(window, buffer.data(), kTextLimit);
    return std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

DialogLooks ReadDialogLooks(HWND dialog)
{
    DialogLooks looks;
    looks.title = WindowText(dialog);
    // A dialog's children are in creation order from the first child on.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == 4)
            looks.hasChildId4 = true;
        if (HasWindowClass(child, "Static")) {
            StaticChild item;
            item.text = WindowText(child);
            item.isIcon = (::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            if (item.isIcon)
                item.icon = IconOf(child);
            looks.statics.push_back(std::move(item));
        } else if (HasWindowClass(child, "SysTreeView32")) {
            looks.hasTreeView = true;
        } else if (HasWindowClass(child, "Edit")) {
            looks.hasEdit = true;
        }
    }
    return looks;
}

DialogTexts CurrentDialogTexts()
{
    CAWLocaleStuff& locale = CAWLocaleStuff::Process();
    DialogTexts texts;
    texts.ieDialog = locale.IEDialog();
    texts.useless = locale.Useless();
    texts.addFavorite = locale.AddFavorite();
    texts.homePage = locale.HomePage();
    texts.homePageMsg = locale.HomePageMsg();
    texts.explorerUserPrompt = locale.ExplorerUserPrompt();
    texts.scriptPrompt = locale.ScriptPrompt();
    texts.vbScript = locale.VBScript();
    texts.closePrompt = locale.ClosePrompt();
    return texts;
}
