// Every fixed string through which the copies of the add-on find each other, plus the
// registry paths of the browser that the add-on reads. The tails look random on purpose:
// they must not collide with any other program's kernel objects, classes or messages,
// and they must stay exactly as they are, since older copies use the same strings.
#pragma once

namespace names {

// Settings: HKCU (and, for a few values, HKLM) "SOFTWARE\Adwarden".
inline constexpr char kSettingsKey[] = "SOFTWARE\\Adwarden";

// Named mutexes and events.
inline constexpr char kThreadMutex[] = "qmrthreadmmuocghnjdlkt5ha2an99nlkv0"; // band count, hook table
inline constexpr char kLogMutex[] = "mmuocghnjdlkt5ha2an99nlkv0qmrAdwarden";  // popup log and trace file
inline constexpr char kListMutex[] = "vue0yvmhctatjzfo0fsgjtnmq3a4u";         // site list files
inline constexpr char kMonitorMutex[] = "XEGxcz720qmnhde930luwoka8lpfim2l";      // settings update file
inline constexpr char kUpgradeMutex[] = "poh461myupmd093znivgm7fqsao5r";         // the pending upgrade
inline constexpr char kInstallEvent[] = "AWInstallHack";                      // install-time browser start

// Registered window messages.
inline constexpr char kNotifyMessage[] = "mmuocghnjdlkt5ha2an99nlkv0qmrAdwarden";
inline constexpr char kPopupStateMessage[] = "muw46nngqryabqatz0mxcfkccq0a0b";
inline constexpr char kDialogHelpMessage[] = "qmrMH25rioidlpqlbkn2rmpviqsu7b7s";

// Window classes (compared without regard to case).
inline constexpr char kToolbarClass[] = "mmuocghnjdlkt5ha2an99nlkv0qmrAdwarden";
inline constexpr char kCheckWindowClass[] = "sfjPIFjwgdbincakzuwpbgu0ah4td25dycz8";
inline constexpr char kQueryWindowClass[] = "qmrSPQmmuocghnjdlkt5ha2an99nlkv0";
inline constexpr char kQueryDialogClass[] = "qmrAdWardenDialogmmuocghnjdlkt5ha2an99nlkv0";
inline constexpr char kLogViewerClass[] = "dacJyPpzkdgGaciqppgfnkacshd7nw0uy53givc3";
inline constexpr char kExitQuestionClass[] = "eqqZrObjvryzfnpq28lexo992poatn9ae2zwl";
inline constexpr char kCookieManagerClass[] = "qmrCkzVn0t7rahwx3dkpe9ublsgm4fyo2";

// Window properties.
// On a browser frame: how the add-on created it as a popup.
inline constexpr char kPopupFrameProperty[] = "qmrSPQmmuocghnjdlkt5ha2an99nlkv0";
inline constexpr int kPopupFrameHeld = 1;
inline constexpr int kPopupFrameLetThrough = 2;
// On a browser frame opened again to show a popup: a serial naming its size among the
// sizes this process handed out (never memory).
inline constexpr char kWindowSizeProperty[] = "dacJyPpzkdgGaciqppgfnkacshd7nw0uy53givc3";

// A floating tool window of this class family sits between a page and its browser frame.
inline constexpr char kGoogleNavClassPart[] = "googlenav.dll";

// The browser's own window classes, and a plug-in's the add-on looks for.
inline constexpr char kBrowserFrameClass[] = "IEFrame";
inline constexpr char kShellFrameClass[] = "CabinetWClass"; // an Explorer window, which may show web pages
inline constexpr char kBrowserViewClass[] = "Internet Explorer_Server"; // the page view of a frame
inline constexpr char kFlashPlayerClass[] = "MacromediaFlashPlayerActiveX";

// The browser's own registry keys (HKLM for the version, HKCU for the rest).
inline constexpr char kBrowserKey[] = "Software\\Microsoft\\Internet Explorer";
inline constexpr char kBrowserVersionValue[] = "Version";
inline constexpr char kBrowserMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
inline constexpr char kZonesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\";

// Per-user data folder under the application data folder.
inline constexpr char kDataFolderName[] = "Adwarden";

// Sounds: the stored marker of the default suppressed-popup sound, and that sound's file.
inline constexpr char kDefaultSoundMarker[] = "xz";
inline constexpr char kMediaFolder[] = "Media\\";
inline constexpr char kSuppressedSoundName[] = "AdWardenSuppressed";
inline constexpr char kSoundExtension[] = ".wav";

// Built-in home page of the product, used when neither HKCU nor HKLM names one.
inline constexpr char kBuiltInWebSite[] = "http://www.adwarden.example/";
inline constexpr char kBuiltInDisplayWebSite[] = "Adwarden on the Web";

// Messages of the settings store.
inline constexpr char kRegCreateFailed[] = "RegCreateKeyEx failed!!!";
inline constexpr char kRegSetFailedFormat[] = "RegSetValueEx failed: %s %s";

} // namespace names
