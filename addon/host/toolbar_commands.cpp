// What the toolbar's buttons and menus do.
#include "host/toolbar.h"

#include "foundation/data_folder.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "foundation/version_query.h"
#include "foundation/windows_platform.h"
#include "host/about_box.h"
#include "host/main_menu.h"
#include "host/monitor_thread.h"
#include "host/stored_levels.h"
#include "host/switch_reader.h"
#include "host/toolbar_owner.h"
#include "host/toolbar_placement.h"
#include "host/uninstall_command.h"
#include "levels/page_status_dialog.h"
#include "levels/level_change_site.h"
#include "levels/process_levels.h"
#include "options/adwarden_prop_sheet.h"
#include "options/log_viewer.h"
#include "options/view_source/view_source_query.h"
#include "popup/lists/site_lists.h"
#include "popup/query/add_parent.h"
#include "popup/query/confirm_view.h"
#include "privacy/add_to_trusted.h"
#include "privacy/cache_query.h"
#include "privacy/cookie_manager.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>

namespace {

// A level or switch changed from this toolbar: its questions belong to the toolbar, and its
// own page is the band's.
class CToolbarLevelSite : public CICUserLevelSite {
public:
    CToolbarLevelSite(HWND toolbar, ToolbarOwner& owner) : CICUserLevelSite(toolbar), m_owner(owner) {}
    void RefreshOwnPage() override { m_owner.RefreshPage(); }

private:
    ToolbarOwner& m_owner;
};

// Yes hands the browser window to the uninstall, which switches its toolbar off first.
void AskAndUninstall(HWND toolbar)
{
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    if (::MessageBoxA(toolbar, "Are you sure you want to uninstall Adwarden?", caption.c_str(),
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        RunUninstall(::GetAncestor(toolbar, GA_ROOT));
}

// The screen rectangle of a strip's button.
RECT ButtonRect(HWND strip, UINT command)
{
    // TB_GETRECT finds the button by command id and answers in the strip's client coordinates. The
    // RECT is then mapped as its two corner points, hence the count of 2, because TrackPopupMenu
    // and the click test both work in screen coordinates.
    RECT rect{};
    ::SendMessageA(strip, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect));
    ::MapWindowPoints(strip, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A click on the button that opened a menu closes the menu; the same click must not reach
// the button again and open it anew.
void SwallowClosingClick(HWND strip, const RECT& button)
{
    MSG message{};
    // Looks without removing, so that a click meant for something else stays in the queue. The
    // range from down to double-click also covers the button-up message between them.
    while (::PeekMessageA(&message, strip, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE)) {
        // The cast to short keeps the sign: a point left of or above the strip has negative
        // coordinates, which a plain LOWORD would turn into values near 65535.
        POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
        ::ClientToScreen(strip, &at);
        // A click outside the button ends the loop and is left for normal handling. Going on would
        // peek at the same message for ever.
        if (!::PtInRect(&button, at))
            break;
        ::PeekMessageA(&message, strip, message.message, message.message, PM_REMOVE);
        ::PeekMessageA(&message, strip, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
    }
}

} // namespace

void CAdwardenToolBar::OnCommand(UINT command, LPARAM lParam)
{
    switch (command) {
    case ID_MAIN_MENU_BUTTON:
        ShowMainMenu();
        return;
    case ID_CHEVRON_BUTTON:
        ShowChevronMenu();
        return;
    case ID_NOTIFY_COMMAND:
        HandleCode(lParam);
        return;
    case ID_DISABLE:
        ToggleDisabled();
        break;
    case ID_SHOW_LAST_POPUP:
        ShowLastPopupAgain();
        break;
    case ID_ALLOW_SITE:
    case ID_BLOCK_SITE:
        AddSiteToList(command == ID_BLOCK_SITE);
        break;
    case ID_ABOUT:
        ShowAboutBox(m_hWnd);
        break;
    case ID_CUSTOMIZE:
        OpenOptions();
        break;
    case ID_SHOW_SUPPRESSED:
        ShowLogViewer();
        break;
    case ID_SUPPORT_MAIL:
        SendSupportMail(m_hWnd, SliderHoverText(), MailInThisWindow());
        break;
    case ID_TELL_A_FRIEND:
        SendRecommendationMail(m_hWnd, MailInThisWindow());
        break;
    case ID_WEB_SITE:
        OpenWebPage("registeredhome.html");
        break;
    case ID_HELP:
        OpenWebPage("help.html");
        break;
    case ID_CHECK_FOR_UPDATE:
        OpenWebPage("checkforupdate.html");
        break;
    case ID_UPDATE_CONFIGURATION:
        ReloadConfiguredSiteLists();
        RequestSettingsUpdate(::GetAncestor(m_hWnd, GA_ROOT));
        break;
    case ID_UNINSTALL:
        AskAndUninstall(m_hWnd);
        return;
    case 10080:
        m_owner->StopAllAnimations();
        break;
    case 10084:
        m_owner->PlayAllFlash();
        break;
    case kPageStatusCommand:
        CPageStatus(m_owner->PageStatusNow(), m_images.Buttons()).DoModal(m_hWnd);
        break;
    case ID_VIEW_SOURCE:
        ViewSourceForAllFrames();
        break;
    case ID_CLEAR_CACHE:
        RunManualCleanup(m_hWnd, m_owner->SecurityManager());
        break;
    case ID_EDIT_TRUSTED_SITES:
        CAddToTrusted(m_owner->PageAddress(), m_owner->SecurityManager()).DoModal(m_hWnd);
        break;
    case ID_MANAGE_COOKIES:
        CCookieManager::Open(m_owner->SecurityManager());
        break;
    case 10068:
        if (const std::string favorites = GetSpecialFolder(CSIDL_FAVORITES); !favorites.empty())
            m_owner->OpenInNewWindow(favorites, nullptr, true);
        break;
    default:
        if (const ToolbarButton* button = FindToolbarButton(command); button && button->switchIndex >= 0)
            ToggleSwitch(*button);
        break;
    }
    UpdateButtons();
}

void CAdwardenToolBar::ShowMainMenu()
{
    if (m_bMenuOpen)
        return;
    winlib::OwnedMenu resource(::LoadMenuA(ModuleInstance(), MAKEINTRESOURCEA(IDR_MAIN_MENU)));
    const HMENU menu = resource ? ::GetSubMenu(resource.get(), 0) : nullptr;
    if (!menu)
        return;
    MainMenuFacts facts;
    facts.disabled = ReadSetting(setting::Disabled);
    facts.optionsOpen = ReadWindowSetting(setting::OptionsWindow) != nullptr;
    facts.lastPopupStored = m_lastPopup.has_value();
    facts.restrictions = ReadRestrictionMask(setting::Restrictions);
    facts.webSiteName = ReadDisplayWebSite();
    facts.uninstallRegistered = UninstallCommandRegistered();
    ApplyMainMenuPlan(menu, PlanMainMenu(facts), IsWindows95Family());

    const RECT button = ButtonRect(m_hWndMenuStrip, ID_MAIN_MENU_BUTTON);
    m_bMenuOpen = true;
    ::SendMessageA(m_hWndMenuStrip, TB_PRESSBUTTON, ID_MAIN_MENU_BUTTON, MAKELONG(TRUE, 0));
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, button.left, button.bottom, 0, m_hWnd, nullptr));
    ::SendMessageA(m_hWndMenuStrip, TB_PRESSBUTTON, ID_MAIN_MENU_BUTTON, MAKELONG(FALSE, 0));
    SwallowClosingClick(m_hWndMenuStrip, button);
    m_bMenuOpen = false;
    if (chosen)
        ::SendMessageA(m_hWnd, WM_COMMAND, chosen, 0);
}

void CAdwardenToolBar::ShowChevronMenu()
{
    if (m_bMenuOpen)
        return;
    winlib::OwnedMenu menu(::CreatePopupMenu());
    if (!menu)
        return;
    const bool disabled = ReadSetting(setting::Disabled);
    std::vector<winlib::OwnedBitmap> pictures; // live until the menu is gone
    const std::vector<UINT> commands =
        ChevronMenuCommands(ReadRestrictionMask(setting::FeatureBlock), ReadRestrictionMask(setting::Restrictions));
    for (UINT command : commands) {
        if (command == 0) {
            ::AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const ToolbarButton* button = FindToolbarButton(command);
        const bool setting = button->switchIndex >= 0;
        const DWORD state = setting ? ReadSwitch(static_cast<Switch>(button->switchIndex)) : 0;
        const std::string text = LoadResourceString(ButtonTip(*button, state));
        ::AppendMenuA(menu.get(), MF_STRING | (setting && disabled ? MF_GRAYED : 0), command, text.c_str());
        pictures.push_back(PictureOnColour(m_images.Buttons(), ButtonImage(*button, state), COLOR_MENU));
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_BITMAP;
        item.hbmpItem = pictures.back().get();
        ::SetMenuItemInfoA(menu.get(), command, FALSE, &item);
    }
    const RECT button = ButtonRect(m_hWndChevron, ID_CHEVRON_BUTTON);
    m_bMenuOpen = true;
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, button.left, button.bottom, 0, m_hWnd, nullptr));
    SwallowClosingClick(m_hWndChevron, button);
    m_bMenuOpen = false;
    if (chosen)
        ::SendMessageA(m_hWnd, WM_COMMAND, chosen, 0);
}

void CAdwardenToolBar::ToggleSwitch(const ToolbarButton& button)
{
    CToolbarLevelSite site(m_hWnd, *m_owner);
    const LevelSwitch id = LevelSwitchOf(static_cast<Switch>(button.switchIndex));
    WithProcessLevels([&](CICLevelCollection&, CICLevelControl& control) { control.ToggleSwitch(id, site); });
}

void CAdwardenToolBar::ToggleDisabled()
{
    CToolbarLevelSite site(m_hWnd, *m_owner);
    const bool disable = !ReadSetting(setting::Disabled);
    WithProcessLevels([&](CICLevelCollection&, CICLevelControl& control) { control.SetDisabled(disable, site); });
}

void CAdwardenToolBar::OpenOptions()
{
    // The sheet is modal for as long as the user keeps it open, while the process's other
    // browser threads go on using the levels: it edits a copy, and what it applies reaches
    // every process's levels through the notification that they were edited.
    std::optional<CICLevelCollection> levels;
    WithProcessLevels([&](CICLevelCollection& collection, CICLevelControl&) { levels.emplace(collection); });
    CAdwardenPropSheet::Open(m_hWnd, CAdwardenPropSheet::kAllPages, levels ? &*levels : nullptr);
}

void CAdwardenToolBar::ShowLastPopupAgain()
{
    if (!m_lastPopup)
        return;
    // A copy, because the modal dialog below pumps messages and m_lastPopup may be replaced or
    // emptied while the user decides.
    const PopupHandoff popup = *m_lastPopup;
    CConfirmView confirm(popup.originAddress, popup.destinationAddress, popup.category, popup.width, popup.height);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    confirm.PlaceAt(cursor);
    if (confirm.DoModal(m_hWnd) != IDYES)
        return;
    // A non-zero kind is not an address to open, so the owner goes back to the originating page
    // instead. Kind 0 is opened directly at the popup's own size.
    if (confirm.DestinationKind() != 0) {
        m_owner->ShowLastPopup(popup.originAddress, popup.category);
        return;
    }
    SIZE extent{static_cast<LONG>(popup.width), static_cast<LONG>(popup.height)};
    m_owner->OpenInNewWindow(popup.destinationAddress, &extent, false);
}

void CAdwardenToolBar::AddSiteToList(bool blockList)
{
    // The page address is taken when the dialog is created, so browsing on while it is open does
    // not change the site it starts with.
    CAddParent add(m_owner->PageAddress(), ReadSetting(setting::ShowAdvanced), blockList);
    add.DoModal(m_hWnd);
}

// The question comes first unless the user turned it off; Cancel views nothing.
void CAdwardenToolBar::ViewSourceForAllFrames()
{
    ViewSourceChoices choices = StoredViewSourceChoices();
    if (AskWhichSourceToView()) {
        CViewSourceQuery query;
        const HWND active = ::GetActiveWindow();
        if (query.DoModal(active ? active : ::GetAncestor(m_hWnd, GA_ROOT)) != IDOK)
            return;
        choices = query.Choices();
    }
    m_owner->ViewSourceOfFrames(choices);
}

// One activity log window per browser window: asked again, the open one comes to the front.
void CAdwardenToolBar::ShowLogViewer()
{
    if (m_hWndLogViewer && ::IsWindow(m_hWndLogViewer)) {
        ::SetForegroundWindow(m_hWndLogViewer);
        return;
    }
    m_hWndLogViewer = CLogViewer::Open(*this, ::GetAncestor(m_hWnd, GA_ROOT));
}

void CAdwardenToolBar::DestroyLogViewer() noexcept
{
    if (m_hWndLogViewer && ::IsWindow(m_hWndLogViewer))
        ::DestroyWindow(m_hWndLogViewer);
    m_hWndLogViewer = nullptr;
}

void CAdwardenToolBar::TellLogViewer(LPARAM code)
{
    if (m_hWndLogViewer && ::IsWindow(m_hWndLogViewer))
        ::SendMessageA(m_hWndLogViewer, NotifyMsg(), 0, code);
}

void CAdwardenToolBar::OpenInNewWindow(const std::string& url, const SIZE* extent)
{
    m_owner->OpenInNewWindow(url, extent, false);
}

void CAdwardenToolBar::MailLog(HWND viewer)
{
    SendLogMail(viewer);
}

// A mail that neither the mail client nor the shell takes goes to this browser window as
// its mailto: address.
MailNavigate CAdwardenToolBar::MailInThisWindow()
{
    // The lambda holds this pointer, so it must not be called after the toolbar is gone. The final
    // true keeps the navigation in the present window.
    return [this](const std::string& address) { m_owner->OpenInNewWindow(address, nullptr, true); };
}

void CAdwardenToolBar::OpenWebPage(const char* page)
{
    const std::string base = ReadWebSite();
    const std::optional<std::string> query = VersionQuery();
    // Without a base address or a version query nothing is opened and no message appears. The
    // three parts are joined with nothing between them, so the base must bring its own trailing
    // separator.
    if (base.empty() || !query)
        return;
    m_owner->OpenInNewWindow(base + page + *query, nullptr, true);
}

// Letting the slider go chooses the level under the thumb; whatever came of it, the thumb
// then shows the current level (the original one while disabled, when it is shown).
void CAdwardenToolBar::OnSliderEndTrack()
{
    CToolbarLevelSite site(m_hWnd, *m_owner);
    const int chosen = static_cast<int>(::SendMessageA(m_hWndSlider, TBM_GETPOS, 0, 0));
    WithProcessLevels([&](CICLevelCollection&, CICLevelControl& control) { control.ChooseLevel(chosen, site); });
    ShowCurrentLevel();
}

int CAdwardenToolBar::CurrentLevelIndex() const
{
    int index = CStoredLevels::Read().CurrentSliderIndex();
    WithProcessLevels([&](CICLevelCollection& levels, CICLevelControl&) { index = levels.CurrentSliderIndex(); });
    return std::max(index, 0);
}

void CAdwardenToolBar::ShowCurrentLevel()
{
    ::SendMessageA(m_hWndSlider, TBM_SETPOS, TRUE, CurrentLevelIndex());
}
