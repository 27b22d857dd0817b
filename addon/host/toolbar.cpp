#include "host/toolbar.h"

#include "dialogs/aw_locale_stuff.h"
#include "foundation/browser_version.h"
#include "foundation/copy_data.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "foundation/windows_platform.h"
#include "host/ic_slider_subclass.h"
#include "host/status_tip_subclass.h"
#include "host/stored_levels.h"
#include "host/switch_reader.h"
#include "host/toolbar_owner.h"
#include "levels/process_levels.h"
#include "popup/lists/site_lists.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

constexpr int kButtonStripId = 101;
constexpr int kMenuStripId = 102;
constexpr int kSliderId = 103;
constexpr int kChevronStripId = 104;
constexpr UINT_PTR kRescanTimer = 1001;
// Posted to itself: the browser's settings changed elsewhere, the current level follows.
constexpr UINT kFollowSettingsMsg = WM_APP + 1;
// What WM_SETTINGCHANGE carries when the browser's settings changed.
constexpr WPARAM kBrowserSettingsFlags = 31;

// Codes another window asks and waits for; the band answers them. Every other code is
// posted back to the toolbar as command 8100, so the sender does not wait for a rebuild.
bool IsAnsweredDirectly(LPARAM code)
{
    switch (code) {
    case 7: case 9: case 24: case 25: case 27: case 28: case 31: case 32: case 33: case 37: case 38: case 41:
        return true;
    default:
        return false;
    }
}

// Registered once per process; the class stays until the process ends, and its window
// procedure lives in user32, so unloading the module leaves nothing dangling.
bool RegisterToolbarClass()
{
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // A second toolbar in the same process finds the class already there and skips the
    // registration.
    if (::GetClassInfoExA(ModuleInstance(), names::kToolbarClass, &existing))
        return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = names::kToolbarClass;
    // Another thread may register the class between the lookup and this call, so "already exists"
    // counts as success.
    return ::RegisterClassExA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

TBBUTTON Button(int image, UINT command)
{
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = static_cast<int>(command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    button.iString = -1;
    return button;
}

TBBUTTON Separator()
{
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    separator.iString = -1;
    return separator;
}

void ClearStrip(HWND strip)
{
    // Deletes from the last button down, so the indexes still to be deleted do not shift. The
    // count is taken once, which ends the loop even if a deletion fails.
    for (LRESULT count = ::SendMessageA(strip, TB_BUTTONCOUNT, 0, 0); count > 0; --count)
        ::SendMessageA(strip, TB_DELETEBUTTON, static_cast<WPARAM>(count - 1), 0);
}

// The menu bar's colour where menus are flat (XP and later, when switched on), else the
// button face: the toolbar sits in the browser's bar area and takes its colour.
int BackgroundColour()
{
    // Stays FALSE when the question is not asked or the call fails, which leads to the button
    // face.
    BOOL flatMenus = FALSE;
    if (IsWindowsXPOrLater())
        ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &flatMenus, 0);
    return flatMenus ? COLOR_MENUBAR : COLOR_BTNFACE;
}

} // namespace

CAdwardenToolBar::CAdwardenToolBar() = default;

CAdwardenToolBar::~CAdwardenToolBar()
{
    Destroy();
}

// Can be called again on a live object: the old window goes first. The owner is kept as a plain
// pointer, so it must outlive this window. After a failure past the window's creation, Destroy
// takes the half-built children down with their parent.
bool CAdwardenToolBar::Create(HWND parent, const RECT& rect, ToolbarOwner& owner)
{
    Destroy();
    // This one class group covers toolbars, trackbars and tooltips, all of which the strips need.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!RegisterToolbarClass())
        return false;
    // Set before the window exists, because message handlers use the owner without testing it for
    // null.
    m_owner = &owner;
    m_hWnd = ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                               ModuleInstance(), nullptr);
    if (!m_hWnd)
        return false;
    // This window's own procedure, not the class's: the class stays registered when the
    // module unloads, and must not point into it.
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CAdwardenToolBar::WindowProc));
    DiscardStaleHandoff(m_hWnd);
    // The images must be built first: CreateStrips attaches their lists to the strips as it goes.
    if (!m_images.Build(ReadSetting(setting::ShowText)) || !CreateStrips()) {
        Destroy();
        return false;
    }
    // The window was created without WS_VISIBLE, and the strips have no size yet. States and
    // positions are settled here so that the first painting shows the finished toolbar.
    UpdateButtons();
    LayOut();
    ::ShowWindow(m_hWnd, SW_SHOW);
    return true;
}

void CAdwardenToolBar::Destroy() noexcept
{
    DestroyLogViewer();
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::KillTimer(m_hWnd, kRescanTimer);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = m_hWndMenuStrip = m_hWndButtonStrip = m_hWndSlider = m_hWndChevron = nullptr;
    m_pSliderSubclass = nullptr;
    m_lastPopup.reset();
    m_strTipText.clear();
}

// ---- The strips ----

HWND CAdwardenToolBar::CreateStrip(int id, int buttonWidth)
{
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the control from sizing and placing itself, which
    // leaves both to LayOut. The transparent style lets the colour painted by OnEraseBackground
    // show through.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_LIST |
                        TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    const HWND strip = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", style, 0, 0, 0, 0, m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ModuleInstance(), nullptr);
    if (!strip)
        return nullptr;
    ::SendMessageA(strip, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(strip, TB_SETBUTTONSIZE, 0, MAKELONG(buttonWidth, 25));
    // The balloon draws its own outline, so the border style is removed. Setting a maximum width
    // is also what lets a tooltip break its text into several lines.
    if (const HWND tip = reinterpret_cast<HWND>(::SendMessageA(strip, TB_GETTOOLTIPS, 0, 0))) {
        const LONG_PTR tipStyle = ::GetWindowLongPtrA(tip, GWL_STYLE);
        ::SetWindowLongPtrA(tip, GWL_STYLE, (tipStyle | TTS_BALLOON | TTS_NOPREFIX) & ~static_cast<LONG_PTR>(WS_BORDER));
        ::SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    return strip;
}

bool CAdwardenToolBar::CreateStrips()
{
    m_hWndMenuStrip = CreateStrip(kMenuStripId, 26);
    m_hWndButtonStrip = CreateStrip(kButtonStripId, 18);
    m_hWndSlider = ::CreateWindowExA(0, TRACKBAR_CLASSA, "",
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_BOTH | TBS_NOTICKS |
                                         TBS_FIXEDLENGTH | TBS_TOOLTIPS,
                                     0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSliderId)),
                                     ModuleInstance(), nullptr);
    m_hWndChevron = CreateStrip(kChevronStripId, 8);
    if (!m_hWndMenuStrip || !m_hWndButtonStrip || !m_hWndSlider || !m_hWndChevron)
        return false;
    auto subclass = std::make_unique<CICSliderSubclass>(m_hWnd, [this](int position) { return SliderDragText(position); });
    if (!subclass->Subclass(m_hWndSlider))
        return false;
    m_pSliderSubclass = winlib::ReleaseToWindow(std::move(subclass));
    AttachImages();
    SubclassStatusTip();
    if (!FillMainMenuStrip() || !FillButtonStrip() || !FillChevronStrip())
        return false;
    RebuildSlider();
    AddSliderHoverTool();
    return true;
}

// A strip holds only the handle of its image list, which m_images keeps. This must therefore run
// again after each Build, or the strips would go on using the earlier handles.
void CAdwardenToolBar::AttachImages()
{
    ::SendMessageA(m_hWndMenuStrip, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.MainMenu()));
    ::SendMessageA(m_hWndButtonStrip, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.Buttons()));
    ::SendMessageA(m_hWndChevron, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.Chevron()));
    ::SendMessageA(m_hWndMenuStrip, TB_SETBUTTONSIZE, 0, MAKELONG(26, 25));
    ::SendMessageA(m_hWndButtonStrip, TB_SETBUTTONSIZE, 0, MAKELONG(18, 25));
    ::SendMessageA(m_hWndChevron, TB_SETBUTTONSIZE, 0, MAKELONG(8, 25));
}

bool CAdwardenToolBar::FillMainMenuStrip()
{
    ClearStrip(m_hWndMenuStrip);
    // Image 1 is only a starting value; UpdateMainMenuImage below picks the one that fits the
    // present state.
    TBBUTTON button = Button(1, ID_MAIN_MENU_BUTTON);
    if (!::SendMessageA(m_hWndMenuStrip, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)))
        return false;
    UpdateMainMenuImage();
    return true;
}

// Refills the strip from the settings. Setting buttons start with their "on" image whatever the
// real state, so a call to UpdateButtons has to follow. LayOut must follow too when the set of
// buttons has changed.
bool CAdwardenToolBar::FillButtonStrip()
{
    ClearStrip(m_hWndButtonStrip);
    const VisibleButtons visible =
        ButtonsToShow(ReadSetting(setting::Buttons), ReadRestrictionMask(setting::FeatureBlock));
    // The page-status button is present whatever the settings say, so the list is never empty.
    // With two setting and one action button visible, the strip gets six entries: status,
    // separator, two settings, separator, action.
    std::vector<TBBUTTON> buttons{Button(PageStatusImage(m_nPageStatus), kPageStatusCommand)};
    if (!visible.settings.empty() || !visible.actions.empty())
        buttons.push_back(Separator());
    for (const ToolbarButton* button : visible.settings)
        buttons.push_back(Button(button->onImage, button->command));
    if (!visible.settings.empty() && !visible.actions.empty())
        buttons.push_back(Separator());
    // An action button has the same image for each state, so the off image serves.
    for (const ToolbarButton* button : visible.actions)
        buttons.push_back(Button(button->offImage, button->command));
    return ::SendMessageA(m_hWndButtonStrip, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

bool CAdwardenToolBar::FillChevronStrip()
{
    ClearStrip(m_hWndChevron);
    TBBUTTON button = Button(0, ID_CHEVRON_BUTTON);
    return ::SendMessageA(m_hWndChevron, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)) != 0;
}

void CAdwardenToolBar::RebuildSlider()
{
    const CStoredLevels levels = CStoredLevels::Read();
    const int count = levels.SliderCount();
    ::SendMessageA(m_hWndSlider, TBM_SETRANGE, TRUE, MAKELONG(0, count > 0 ? count - 1 : 0));
    ::SendMessageA(m_hWndSlider, TBM_SETPOS, TRUE, CurrentLevelIndex());
    const LPARAM step = ReadSetting(setting::AllowClicks) ? 1 : 0;
    ::SendMessageA(m_hWndSlider, TBM_SETPAGESIZE, 0, step);
    ::SendMessageA(m_hWndSlider, TBM_SETLINESIZE, 0, step);
    ::EnableWindow(m_hWndSlider, !ReadSetting(setting::Disabled));
}

// The page-status tooltip draws the element pictures beside its lines.
void CAdwardenToolBar::SubclassStatusTip()
{
    const HWND tip = reinterpret_cast<HWND>(::SendMessageA(m_hWndButtonStrip, TB_GETTOOLTIPS, 0, 0));
    if (!tip)
        return;
    auto subclass = std::make_unique<CStatusTipSubclass>(kPageStatusCommand, m_images.Buttons(),
                                                         [this]() { return m_owner->PageStatusNow(); });
    if (subclass->Subclass(tip))
        winlib::ReleaseToWindow(std::move(subclass));
}

// The hover text of the slider belongs to the button strip's tooltip control; the slider
// subclass relays the mouse to it.
void CAdwardenToolBar::AddSliderHoverTool()
{
    const HWND tip = reinterpret_cast<HWND>(::SendMessageA(m_hWndButtonStrip, TB_GETTOOLTIPS, 0, 0));
    if (!tip)
        return;
    TOOLINFOA tool{};
    // The size of the structure before its last field was added. Older versions of the common
    // controls refuse a larger size, and the tool would not be added.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // Says that uId below is a window handle, not a number chosen by the program.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWndSlider);
    // The text is not stored in the tooltip but asked for through WM_NOTIFY to this window, so it
    // can follow the current level.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    m_pSliderSubclass->SetHoverTip(tip);
}

// Gathers fresh inputs for the layout and the band width. It picks the visible buttons by the same
// rule as FillButtonStrip, so widths match the strip only if the strip has been refilled since the
// settings changed.
ToolbarLayoutFacts CAdwardenToolBar::LayoutFacts() const
{
    const VisibleButtons visible =
        ButtonsToShow(ReadSetting(setting::Buttons), ReadRestrictionMask(setting::FeatureBlock));
    ToolbarLayoutFacts facts;
    facts.showText = ReadSetting(setting::ShowText);
    facts.showSlider = ReadSetting(setting::ShowSlider);
    facts.restrictions = ReadRestrictionMask(setting::Restrictions);
    facts.sliderCount = CStoredLevels::Read().SliderCount();
    facts.settingButtons = static_cast<int>(visible.settings.size());
    facts.actionButtons = static_cast<int>(visible.actions.size());
    return facts;
}

// Places the strips from left to right by the computed layout, at the window's full height. The
// slider is hidden when its width is 0, that is, when it is switched off, restricted or has no
// levels.
void CAdwardenToolBar::LayOut()
{
    if (!m_hWnd)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int height = client.bottom;
    const ToolbarLayout layout = LayOutToolbar(LayoutFacts());
    ::MoveWindow(m_hWndMenuStrip, 0, 0, layout.menuWidth, height, TRUE);
    ::MoveWindow(m_hWndSlider, layout.sliderX, 0, layout.sliderWidth, height, TRUE);
    ::ShowWindow(m_hWndSlider, layout.sliderWidth > 0 ? SW_SHOWNA : SW_HIDE);
    ::SendMessageA(m_hWndSlider, TBM_SETTHUMBLENGTH, height / 2, 0);
    ::MoveWindow(m_hWndButtonStrip, layout.buttonsX, 0, layout.buttonsWidth, height, TRUE);
    ::MoveWindow(m_hWndChevron, layout.chevronX, 0, layout.chevronWidth, height, TRUE);
}

LONG CAdwardenToolBar::BandWidth() const
{
    return ToolbarBandWidth(LayoutFacts());
}

void CAdwardenToolBar::UpdateMainMenuImage()
{
    // Disabled (2) wins over a remembered popup (0); 1 is the plain state.
    const int image = ReadSetting(setting::Disabled) ? 2 : m_lastPopup ? 0 : 1;
    ::SendMessageA(m_hWndMenuStrip, TB_CHANGEBITMAP, ID_MAIN_MENU_BUTTON, image);
}

// Brings images and enabled states into line with the stored values, without adding or removing
// buttons. It is cheap enough to serve many notification codes, but a change in which buttons are
// visible needs FillButtonStrip first.
void CAdwardenToolBar::UpdateButtons()
{
    if (!m_hWndButtonStrip)
        return;
    const bool disabled = ReadSetting(setting::Disabled);
    // Disabling the add-on and a restriction both grey the setting buttons. The page-status button
    // and the slider below follow the disabled flag alone.
    const bool switchesOff = disabled || SwitchesLocked(ReadRestrictionMask(setting::Restrictions));
    const bool oldBrowser = !IsBrowser6OrLater();
    for (const ToolbarButton& button : SettingButtons()) {
        // A button the user has hidden or that is blocked is not on the strip, and the lookup
        // gives -1.
        if (::SendMessageA(m_hWndButtonStrip, TB_COMMANDTOINDEX, button.command, 0) < 0)
            continue;
        const DWORD state = ReadSwitch(static_cast<Switch>(button.switchIndex));
        ::SendMessageA(m_hWndButtonStrip, TB_CHANGEBITMAP, button.command, ButtonImage(button, state));
        // Before version 6 the browser always follows meta refreshes.
        const bool fixed = oldBrowser && button.switchIndex == static_cast<int>(Switch::MetaRefresh);
        ::SendMessageA(m_hWndButtonStrip, TB_ENABLEBUTTON, button.command, MAKELONG(!(switchesOff || fixed), 0));
    }
    ::SendMessageA(m_hWndButtonStrip, TB_CHANGEBITMAP, kPageStatusCommand, PageStatusImage(m_nPageStatus));
    ::SendMessageA(m_hWndButtonStrip, TB_ENABLEBUTTON, kPageStatusCommand, MAKELONG(!disabled, 0));
    ::EnableWindow(m_hWndSlider, !disabled);
}

// The full refresh, for changes such as text shown or hidden that alter the images themselves. The
// order matters: new image lists are attached before the strips are filled, UpdateButtons corrects
// the provisional images, and the owner hears of the new width last.
void CAdwardenToolBar::RebuildAll()
{
    m_images.Build(ReadSetting(setting::ShowText));
    AttachImages();
    FillMainMenuStrip();
    FillButtonStrip();
    FillChevronStrip();
    RebuildSlider();
    UpdateButtons();
    LayOut();
    m_owner->BandInfoChanged();
}

// The popup is dropped first because UpdateMainMenuImage tests that member to choose its image.
void CAdwardenToolBar::ClearLastPopup()
{
    m_lastPopup.reset();
    UpdateMainMenuImage();
}

void CAdwardenToolBar::SetPageStatus(int state)
{
    // Kept even when there is no strip yet, so that FillButtonStrip and UpdateButtons can use it
    // later.
    m_nPageStatus = state;
    if (m_hWndButtonStrip) {
        ::SendMessageA(m_hWndButtonStrip, TB_CHANGEBITMAP, kPageStatusCommand, PageStatusImage(state));
        ::SendMessageA(m_hWndButtonStrip, TB_ENABLEBUTTON, kPageStatusCommand,
                       MAKELONG(!ReadSetting(setting::Disabled), 0));
    }
}

void CAdwardenToolBar::StartRescanTimer(bool slow)
{
    if (!m_hWnd)
        return;
    ::KillTimer(m_hWnd, kRescanTimer);
    // A restart begins a full new series, whatever was left of the previous one.
    m_nTicks = 0;
    m_bSlowTimer = slow;
    ::SetTimer(m_hWnd, kRescanTimer, slow ? 500 : 250, nullptr);
}

void CAdwardenToolBar::OnTimer(WPARAM id)
{
    if (id != kRescanTimer)
        return;
    ::PostMessageA(m_hWnd, WM_COMMAND, ID_NOTIFY_COMMAND, 13);
    // The page settles within a few seconds; later changes come with events of their own.
    const UINT limit = m_bSlowTimer ? 10 : 20;
    // The count is compared before it is raised. With the slow limit of 10, ticks 1 to 11 compare
    // 0 to 10 and go on, and tick 12 compares 11 and stops: 12 ticks of 500 ms, about 6 seconds.
    // The fast series stops at tick 22, after about 5.5 seconds.
    if (m_nTicks++ > limit)
        ::KillTimer(m_hWnd, kRescanTimer);
}

// ---- Messages ----

LRESULT CALLBACK CAdwardenToolBar::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null once Destroy has cleared it; messages then get the default handling.
    auto* self = reinterpret_cast<CAdwardenToolBar*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self) {
        // An exception must not leave a window procedure and run through the system's calling
        // code, so it ends here and the message is answered with 0.
        try {
            // Handlers start from "handled" and clear the flag only when they want DefWindowProc
            // to act.
            bool handled = true;
            const LRESULT answer = self->HandleMessage(message, wParam, lParam, handled);
            if (handled)
                return answer;
        } catch (...) {
            return 0;
        }
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CAdwardenToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (message == NotifyMsg())
        return OnNotifyMsg(wParam, lParam, handled);
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(lParam);
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), lParam);
        return 0;
    case WM_NOTIFY:
        return OnWmNotify(lParam, handled);
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) != m_hWndSlider)
            return 0;
        // A move of the slider (keys, a click, a drag) may be followed by more than one
        // TB_ENDTRACK (Wine's slider sends two after a drag with the mouse): only the first
        // after a move chooses a level, or a level just chosen would be offered again.
        if (LOWORD(wParam) != TB_ENDTRACK)
            m_bSliderMoved = true;
        else if (m_bSliderMoved) {
            m_bSliderMoved = false;
            OnSliderEndTrack();
        }
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange(wParam, lParam);
        return 0;
    case kFollowSettingsMsg:
        WithProcessLevels([](CICLevelCollection&, CICLevelControl& control) { control.FollowOutsideChange(); });
        UpdateButtons();
        return 0;
    case WM_CONTEXTMENU: {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        RECT button{};
        ::SendMessageA(m_hWndMenuStrip, TB_GETRECT, ID_MAIN_MENU_BUTTON, reinterpret_cast<LPARAM>(&button));
        ::MapWindowPoints(m_hWndMenuStrip, nullptr, reinterpret_cast<POINT*>(&button), 2);
        if (::PtInRect(&button, cursor))
            ShowMainMenu();
        return 0;
    }
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
        // The slider asks for its background: the toolbar's own.
        if (reinterpret_cast<HWND>(lParam) != m_hWndSlider) {
            handled = false;
            return 0;
        }
        ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(BackgroundColour()));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(BackgroundColour()));
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

LRESULT CAdwardenToolBar::OnEraseBackground(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(BackgroundColour()));
    // Nonzero tells the system that the background is done, so the class brush is not painted over
    // it.
    return 1;
}

// Accepts one kind of record and answers FALSE to others, to data that does not decode and to a
// record without a size. A new popup replaces the one remembered before, and the main-menu image
// changes to show it.
LRESULT CAdwardenToolBar::OnCopyData(LPARAM lParam)
{
    const std::optional<CopiedData> data = CopiedDataOf(lParam);
    if (!data || data->code != static_cast<ULONG_PTR>(kNotifyPopupSuppressed))
        return FALSE;
    std::optional<PopupHandoff> record = DecodePopupHandoff(data->bytes.data(), data->bytes.size());
    if (!record || !record->hasSize)
        return FALSE;
    m_lastPopup = std::move(record);
    UpdateMainMenuImage();
    return TRUE;
}

// Splits codes by whether the sender needs a result. Those in IsAnsweredDirectly go to the owner,
// and its answer is returned; the others are posted and answered with 0 before the work is done.
LRESULT CAdwardenToolBar::OnNotifyMsg(WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (lParam == kNotifyPopupSuppressed)
        return 0; // the record comes as WM_COPYDATA; a handle here names nothing of ours
    if (IsAnsweredDirectly(lParam))
        return m_owner->AnswerToolbar(wParam, lParam, handled);
    // A failed post, for example with a full message queue, falls back to doing the work while the
    // sender waits.
    if (!::PostMessageA(m_hWnd, WM_COMMAND, ID_NOTIFY_COMMAND, lParam))
        HandleCode(lParam);
    return 0;
}

void CAdwardenToolBar::HandleCode(LPARAM code)
{
    switch (code) {
    case kNotifyReloadBlockList:
    case kNotifyReloadAllowList:
        ReloadSiteListFor(static_cast<NotifyCode>(code));
        break;
    case kNotifyRefreshEnabled:
        UpdateMainMenuImage();
        m_owner->RebuildTrackers(!ReadSetting(setting::Disabled));
        ShowCurrentLevel();
        UpdateButtons();
        TellLogViewer(code);
        break;
    case kNotifyDestroyLogViewer:
        DestroyLogViewer();
        break;
    case kNotifyLogViewerClosed:
        // Gone, also without being asked to (its owner window was destroyed): forget it.
        if (m_hWndLogViewer && !::IsWindow(m_hWndLogViewer))
            m_hWndLogViewer = nullptr;
        break;
    case kNotifyLogChanged:
        TellLogViewer(code);
        break;
    case kNotifyPageSettingChanged:
        m_owner->RefreshPage();
        break;
    case 12:
        RebuildAll();
        break;
    case 13:
        m_owner->RefreshFlashEnabled();
        m_owner->CheckPageAds();
        break;
    case kNotifyFlashChanged:
        m_owner->RefreshFlashEnabled();
        OnFlagChanged(setting::FlashEnabled);
        break;
    case kNotifyMarqueesChanged:
        OnFlagChanged(setting::MarqueeEnabled);
        break;
    case kNotifyTimersChanged:
        OnFlagChanged(setting::TimersEnabled);
        break;
    case kNotifyMouseTricksChanged:
        OnFlagChanged(setting::MouseOversEnabled);
        break;
    case kNotifyLevelApplied:
    case kNotifyLevelAppliedQuietly:
        OnLevelApplied(code == kNotifyLevelApplied);
        break;
    case kNotifyWarningsChanged:
        UpdateButtons();
        break;
    case kNotifyLevelsEdited:
        // Another process may have edited them: this process's copy is read again.
        ReloadProcessLevels();
        m_owner->RefreshFlashEnabled();
        RebuildSlider();
        UpdateButtons();
        m_owner->BandInfoChanged();
        m_owner->RefreshPage();
        ShowCurrentLevel();
        LayOut();
        break;
    case 20:
        AttachImages();
        UpdateButtons();
        break;
    case kNotifyUselessWarningFound:
    case kNotifyUselessWarningClosed:
        m_owner->WarningDialogSeen(code == kNotifyUselessWarningClosed);
        break;
    case kNotifyWarningsMaskChanged:
        m_owner->RefreshWarnings();
        break;
    case kNotifyReloadLocale:
        CAWLocaleStuff::Process().Reload();
        break;
    case kNotifyAllowClicksChanged: {
        const LPARAM step = ReadSetting(setting::AllowClicks) ? 1 : 0;
        ::SendMessageA(m_hWndSlider, TBM_SETPAGESIZE, 0, step);
        ::SendMessageA(m_hWndSlider, TBM_SETLINESIZE, 0, step);
        break;
    }
    case kNotifyPopupModeChanged:
        FillButtonStrip();
        UpdateButtons();
        LayOut();
        break;
    case kNotifySettingsUpdated:
        // The administrator's file may have written anything of ours, the levels among it.
        ReloadProcessLevels();
        m_owner->RefreshFlashEnabled();
        m_owner->RefreshWarnings();
        RebuildSlider();
        AttachImages();
        UpdateButtons();
        m_owner->BandInfoChanged();
        LayOut();
        m_owner->RefreshPage();
        break;
    default:
        break;
    }
}

void CAdwardenToolBar::OnFlagChanged(const DwordSetting& flag)
{
    UpdateButtons();
    // Turned on, the page is loaded again to get back what was held; turned off, what the
    // loaded page already shows is held back at once.
    if (ReadSetting(flag) == 1)
        m_owner->RefreshPage();
    else
        m_owner->ScanAllFrames(true);
}

void CAdwardenToolBar::OnLevelApplied(bool refreshPage)
{
    m_owner->RefreshFlashEnabled();
    UpdateButtons();
    if (refreshPage)
        m_owner->RefreshPage();
    ShowCurrentLevel();
}

// Every settings change rebuilds the buttons (posted, so a broadcast's sender is not kept
// waiting); a change of the browser's settings also flows into the current level.
void CAdwardenToolBar::OnSettingChange(WPARAM flags, LPARAM area)
{
    if (!::PostMessageA(m_hWnd, WM_COMMAND, ID_NOTIFY_COMMAND, 20))
        HandleCode(20);
    const char* text = reinterpret_cast<const char*>(area);
    if (flags == kBrowserSettingsFlags && text && EqualsNoCase(text, names::kBrowserKey))
        ::PostMessageA(m_hWnd, kFollowSettingsMsg, 0, 0);
}

// While active, the arrow keys move the slider by one level even if clicks are not allowed. The
// step is set before the focus moves, so the first key press already works. Without a slider it
// does nothing and reports success.
HRESULT CAdwardenToolBar::UIActivateIO(BOOL activate, MSG*) noexcept
{
    if (!m_hWndSlider)
        return S_OK;
    ::SendMessageA(m_hWndSlider, TBM_SETLINESIZE, 0, activate ? 1 : 0);
    if (activate)
        ::SetFocus(m_hWndSlider);
    return S_OK;
}

HRESULT CAdwardenToolBar::TranslateAcceleratorIO(MSG*) noexcept
{
    // S_FALSE tells the browser that the key was not used here, so it handles the key itself.
    return S_FALSE;
}
