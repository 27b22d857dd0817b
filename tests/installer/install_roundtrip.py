#!/usr/bin/env python3
"""The setup program from start to end in the fresh Wine prefix of scripts/wine-session:
a silent install, an install over it (an upgrade), "&Uninstall AdWarden" chosen on the
installed toolbar's menu, a fresh install removed silently, and after each uninstall a
prefix that holds exactly what it held before.

  install_roundtrip.py SETUP_EXE BROWSER_EXE VERSION WORK_DIR

SETUP_EXE is the 64-bit setup program (the prefix has no 32-bit side), BROWSER_EXE the
browser stand-in, which the prefix names as the browser's program: registration switches
the toolbar on through its View menu in a hidden start of it and opens the welcome page in
another, unregistration switches the toolbar off the same way. The first install finds the
browser's toolbars locked, the second not. VERSION is the add-on's version ("2.0.1.12").
"""
import os
import pathlib
import pwd
import re
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
SCENARIOS = pathlib.Path(__file__).resolve().parent
CLSID = "{DB43E4E6-FF8A-4018-8C8E-F68587A44A73}"
UNINSTALL_KEY = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\AdWarden"
BROWSER_SERVER_KEY = r"HKCR\CLSID\{0002DF01-0000-0000-C000-000000000046}\LocalServer32"
BROWSER_MAIN_KEY = r"HKCU\Software\Microsoft\Internet Explorer\Main"
# Where the browser remembers which toolbars it shows, and whether they are locked.
TOOLBAR_STATE_KEY = r"HKCU\Software\Microsoft\Internet Explorer\Toolbar\WebBrowser"
SETTINGS_KEY = r"HKCU\Software\Adwarden"
MESSENGER_KEY = r"HKLM\SYSTEM\CurrentControlSet\Services\Messenger"
INSTALL_DIR = r"C:\Program Files\AdWarden"

# What Wine itself changes in a prefix while programs run, whoever runs them: the service
# manager's count of control sets, the display driver's key made by the first program that
# draws, the system parameters a program changed for the session only, and the console's
# defaults, written when a console program (regsvr32) first gets a console window of its
# own. Keys are matched whole, from the root given; nothing else may differ.
WINE_CHURN_VALUES = {
    (r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\ServiceCurrent", "@"),
}
WINE_CHURN_KEYS = [
    re.compile(r"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Video\\\{[0-9a-f-]+\}(\\\d+)?", re.I),
    re.compile(r"HKEY_USERS\\S-1-5-21-[0-9-]+\\Software\\Wine\\Temporary System Parameters(\\.*)?", re.I),
    re.compile(r"HKEY_USERS\\S-1-5-21-[0-9-]+\\Console", re.I),
]
# The Internet cache index Wine's Internet functions make at their first use; Windows has
# one from its own first start.
WINE_CHURN_FILES = [re.compile(r"drive_c/users/[^/]+/AppData/Local/Microsoft/Windows/INetCookies/index\.dat")]
# The browser's own: the page on which the toolbar's uninstall was chosen, in its cache.
BROWSER_FILES = [re.compile(r"drive_c/users/[^/]+/AppData/Local/Microsoft/Windows/INetCache/Content\.IE5(/.*)?")]
# The uninstaller runs from a copy of itself in the temporary folder, to be deleted at the
# system's next start together with its folder; the restart deletes the copy but not the
# folder, which it comes to first, while the copy is still in it. An empty folder is all
# that may stay.
UNINSTALLER_COPY_FOLDER = re.compile(r"drive_c/users/[^/]+/Temp/~nsu[0-9A-Za-z]*\.tmp")

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wine(*args, check_rc=True, env=None):
    result = subprocess.run([WINE, *args], capture_output=True, text=True, errors="replace", env=env)
    if check_rc and result.returncode != 0:
        raise SystemExit(f"wine {' '.join(args)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result


def reg_add(key, name, data, kind="REG_SZ"):
    wine("reg", "add", key, *(["/ve"] if name is None else ["/v", name]), "/t", kind, "/d", data, "/f")


def reg_value(key, name):
    """The data of a value as reg shows it, or None when the key or value is missing."""
    result = wine("reg", "query", key, *(["/ve"] if name is None else ["/v", name]), check_rc=False)
    if result.returncode != 0:
        return None
    for line in result.stdout.replace("\r", "").splitlines():
        parts = re.split(r"\s{4}", line.strip(), maxsplit=2)
        if len(parts) >= 2 and parts[0] == (name or "(Default)"):
            return parts[2] if len(parts) == 3 else ""
    return None


def unix_path(windows_path):
    return pathlib.Path(wine("winepath", "-u", windows_path).stdout.strip())


def prefix():
    return pathlib.Path(os.environ["WINEPREFIX"])


def registry(work, name):
    """The whole registry, exported: {key: {value name: data text}} ("@" the default value)."""
    file = work / f"{name}.reg"
    wine("regedit", "/E", "Z:" + str(file).replace("/", "\\"))
    text = file.read_bytes().decode("utf-16").replace("\r", "")
    keys = {}
    current = None
    name_and_data = re.compile(r'^(@|"(?:[^"\\]|\\.)*")=(.*)$')
    for line in re.sub(r"\\\n\s*", "", text).splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and (match := name_and_data.match(line)):
            current[match.group(1).strip('"')] = match.group(2)
    return keys


# The registry's own files, which the Wine server writes when it likes; the registry is
# compared through its export.
REGISTRY_FILES = {"system.reg", "user.reg", "userdef.reg"}


def files():
    """Every file and folder of the prefix, relative to it, but the registry's."""
    root = prefix()
    return {str(path.relative_to(root)) for path in root.rglob("*")} - REGISTRY_FILES


def left_by_churn(name):
    if any(pattern.fullmatch(name) for pattern in WINE_CHURN_FILES + BROWSER_FILES):
        return True
    return UNINSTALLER_COPY_FOLDER.fullmatch(name) is not None and not any((prefix() / name).iterdir())


def churn_key(key):
    return any(pattern.fullmatch(key) for pattern in WINE_CHURN_KEYS)


def registry_differences(before, after):
    differences = []
    for key in sorted(set(before) | set(after)):
        if churn_key(key):
            continue
        if key not in after:
            differences.append(f"key gone: [{key}]")
            continue
        if key not in before:
            differences.append(f"key left behind: [{key}] {after[key]}")
            continue
        for value in sorted(set(before[key]) | set(after[key])):
            if (key, value) not in WINE_CHURN_VALUES and before[key].get(value) != after[key].get(value):
                differences.append(f"[{key}] {value}: {before[key].get(value)} -> {after[key].get(value)}")
    return differences


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.5)
    return condition()


def run_detached(*args):
    """Runs a program that starts others, which would hold a captured output open: the
    exit code."""
    return subprocess.run([WINE, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def run_setup(setup):
    return run_detached(setup, "/S")


def read_transcript(transcript):
    return transcript.read_text(errors="replace") if transcript.exists() else ""


def welcome_address(text):
    """The address of the browser started on a page; the placement's starts on none."""
    addresses = re.findall(r"started with the address ([^\"\\]+)", text)
    return next((address for address in addresses if address != "about:blank"), "")


def close_browsers(transcript, welcome=True):
    """Waits for registration's welcome page to show in the browser stand-in when one is to
    come; closes every browser. What the browsers wrote."""
    if welcome:
        wait_for(lambda: welcome_address(read_transcript(transcript)), 30)
    text = read_transcript(transcript)
    wine("taskkill", "/IM", "browser.exe", check_rc=False)
    wait_for(lambda: "browser.exe" not in wine("tasklist", check_rc=False).stdout.lower(), 20)
    transcript.unlink(missing_ok=True)
    return text


def in_order(text, *parts):
    """Whether each part stands in text after the one before it."""
    at = 0
    for part in parts:
        at = text.find(part, at)
        if at < 0:
            return False
        at += len(part)
    return True


def check_placement(what, text, shown, locked):
    """The hidden browser's View menu work: the toolbar shown or hidden, the lock taken off
    around the click when it was on, and nothing done to the lock when it was off."""
    click = f"band {CLSID} {'shown' if shown else 'hidden'} from the View menu"
    if locked:
        check(in_order(text, "toolbars unlocked", click, "toolbars locked"),
              f"{what}: the hidden browser unlocked the toolbars, {'showed' if shown else 'hid'} AdWarden's, locked them again")
    else:
        check(click in text and "toolbars unlocked" not in text and "toolbars locked" not in text,
              f"{what}: the hidden browser {'showed' if shown else 'hid'} AdWarden's toolbar and left the lock alone")
    check(reg_value(TOOLBAR_STATE_KEY, CLSID) == ("0x1" if shown else "0x0"),
          f"{what}: the browser remembers AdWarden's toolbar as {'shown' if shown else 'hidden'}")
    check(reg_value(TOOLBAR_STATE_KEY, "Locked") == ("0x1" if locked else "0x0"),
          f"{what}: the toolbars are {'locked' if locked else 'unlocked'} as before")


def play(browser, work, name, *options):
    """Plays a scenario of this folder in the browser stand-in: whether all its expectations
    held, and its transcript."""
    transcript = work / f"{name}.transcript.jsonl"
    account = work / f"{name}.browser.txt"
    with open(account, "w") as out:
        held = subprocess.run([WINE, browser, *options, "--transcript", "Z:" + str(transcript),
                               "Z:" + str(SCENARIOS / f"{name}.scn")], stdout=out, stderr=subprocess.STDOUT).returncode == 0
    if not held:
        print(account.read_text(errors="replace"))
    return held, read_transcript(transcript)


def run_uninstall_entry(what, arguments_of):
    """Starts the uninstall entry's program with arguments_of(its own arguments)."""
    command = reg_value(UNINSTALL_KEY, "UninstallString") or ""
    program = re.match(r'"([^"]+)"(.*)', command)
    if check(program is not None, f"{what}: the uninstall entry names a quoted program: {command!r}"):
        # The uninstaller runs from a copy of itself, so the program started returns at once.
        run_detached(program.group(1), *arguments_of(program.group(2).split()))


def uninstall(work, transcript, locked, what, start, expected_registry, expected_files):
    """Starts an uninstall with start(), which returns the transcript that shows the toolbar
    switched off, or None when unregistration's hidden browser is to show it; checks that
    it was, and that the prefix is left with the expected registry and files."""
    switched_off = start()
    # The uninstaller's last step takes its entry away.
    check(wait_for(lambda: reg_value(UNINSTALL_KEY, "DisplayName") is None, 120), f"{what} removed the uninstall entry")
    hidden_browser = close_browsers(transcript, welcome=False)
    check_placement(what, switched_off or hidden_browser, shown=False, locked=locked)
    # What was in use when the uninstaller came to it (the add-on in the window where the
    # uninstall was chosen, the uninstaller's own copy in the temporary folder) goes at the
    # system's next start, as on Windows; a restart of the prefix carries that out.
    wait_for(lambda: "un.exe" not in wine("tasklist", check_rc=False).stdout.lower(), 30)
    wine("wineboot", "-r", check_rc=False)
    check(not unix_path(INSTALL_DIR).exists(), f"{what} removed the installation folder")

    registry_after, files_after = registry(work, "after"), files()
    differences = registry_differences(expected_registry, registry_after)
    differences += [f"file left behind: {name}" for name in sorted(files_after - expected_files)
                    if not left_by_churn(name)]
    differences += [f"file gone: {name}" for name in sorted(expected_files - files_after)]
    for line in differences:
        print("     " + line)
    check(not differences, f"after {what} the prefix's registry and files are as before the install")


def main():
    setup, browser, version, work = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
    work.mkdir(parents=True, exist_ok=True)
    transcript = work / "welcome.transcript.jsonl"
    transcript.unlink(missing_ok=True)

    # The machine before: the browser's program is the stand-in, and its display options are
    # stored as a browser writes them on its first start (the add-on's original-settings level
    # gives back what it found, and Wine's prefix has no browser that wrote them).
    reg_add(BROWSER_SERVER_KEY, None, f'"{browser}" --transcript "Z:{transcript}"'.replace("/", "\\"))
    for option in ("Display Inline Images", "Play_Animations", "Play_Background_Sounds"):
        reg_add(BROWSER_MAIN_KEY, option, "yes")
    # The user locked the browser's toolbars, and the browser does not show AdWarden's: a
    # browser shows a toolbar newly registered only when told to, which this value stands
    # for (the stand-in shows one it knows nothing of, so that its scenarios need no View
    # menu work).
    reg_add(TOOLBAR_STATE_KEY, "Locked", "1", "REG_DWORD")
    reg_add(TOOLBAR_STATE_KEY, CLSID, "0", "REG_DWORD")
    # And hwguard has disabled the Messenger service, whose start the uninstall gives back.
    reg_add(MESSENGER_KEY, "Start", "4", "REG_DWORD")
    # The browser stand-in's helpers, which it registers when it plays a scenario.
    check(play(browser, work, "browser_ready")[0], "the browser stand-in is ready")
    registry_before, files_before = registry(work, "before"), files()
    # What the uninstall is to leave: all as before, but for the Messenger service, which
    # starts automatically again.
    expected_after = registry_before
    messenger = next(key for key in expected_after
                     if key.lower() == MESSENGER_KEY.replace("HKLM", "HKEY_LOCAL_MACHINE").lower())
    expected_after[messenger]["Start"] = "dword:00000002"
    toolbar_state = next(key for key in expected_after if key.endswith(TOOLBAR_STATE_KEY.replace("HKCU", "")))

    # A silent install.
    check(run_setup(setup) == 0, "the silent install ends with exit code 0")
    installed = unix_path(INSTALL_DIR)
    for name in ("x64/Adwarden.dll", "hwguard.exe", "about.txt", "hwgrd.ini", "unwise.exe"):
        check((installed / name).is_file(), f"installed: {name}")
    ini = (installed / "hwgrd.ini").read_text(errors="replace") if (installed / "hwgrd.ini").exists() else ""
    check(re.search(r"\[Main\]\s*\r?\nDir=C:\\Program Files\\AdWarden\r?\n", ini) is not None,
          f"hwgrd.ini names the installation folder: {ini!r}")
    check(reg_value(rf"HKCR\CLSID\{CLSID}\InprocServer32", None) == INSTALL_DIR + r"\x64\Adwarden.dll",
          "the add-on's class is served by the installed 64-bit DLL")
    check(reg_value(r"HKLM\SOFTWARE\Microsoft\Internet Explorer\Toolbar", CLSID) is not None,
          "the add-on is among the browser's toolbars")
    expected_entry = {
        "UninstallString": f'"{INSTALL_DIR}\\unwise.exe" /U',
        "DisplayName": "AdWarden",
        "DisplayVersion": version,
        "Publisher": "Larkspire",
        "DisplayIcon": INSTALL_DIR + r"\unwise.exe,0",
    }
    for name, data in expected_entry.items():
        found = reg_value(UNINSTALL_KEY, name)
        check(found == data, f"uninstall entry {name} = {found!r}")
    menu = unix_path(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\AdWarden")
    for link in ("Hushwire Blocker.lnk", "Uninstall AdWarden.lnk"):
        check((menu / link).is_file(), f"Start menu: {link}")
    digits = version.replace(".", "")
    text = close_browsers(transcript)
    welcome = welcome_address(text)
    check(f"installed.html?version={digits}" in welcome, f"registration opened the first-time page: {welcome!r}")
    check_placement("the install", text, shown=True, locked=True)
    check(in_order(text, "started with the address http", f"band {CLSID} ShowDW(TRUE)"),
          "the browser that opened the welcome page shows the toolbar")

    # An install over it is an upgrade: the user's settings and lists stay.
    reg_add(SETTINGS_KEY, "BlockedCount", "7", "REG_DWORD")
    allow_list = (prefix() / "drive_c/users" / pwd.getpwuid(os.getuid()).pw_name
                  / "AppData/Roaming/Adwarden/Allow.npp")
    allow_list.parent.mkdir(parents=True, exist_ok=True)
    allow_list.write_bytes(b"example.org\r\n")
    check(run_setup(setup) == 0, "the install over an installed AdWarden ends with exit code 0")
    check(reg_value(SETTINGS_KEY, "BlockedCount") == "0x7", "the upgrade keeps the user's settings")
    check(allow_list.exists() and allow_list.read_bytes() == b"example.org\r\n", "the upgrade keeps the user's lists")
    check(reg_value(SETTINGS_KEY, "UpgradeInProgress") is None, "registration took the upgrade mark away")
    text = close_browsers(transcript)
    welcome = welcome_address(text)
    check(f"upgraded.html?version={digits}" in welcome, f"registration opened the upgrade page: {welcome!r}")
    check(f"band {CLSID} hidden from the View menu" not in text and reg_value(TOOLBAR_STATE_KEY, CLSID) == "0x1",
          "the upgrade leaves AdWarden's toolbar shown")

    # "&Uninstall AdWarden" on the toolbar's menu, answered Yes: the toolbar goes off in the
    # user's window, then the uninstall entry runs in the uninstaller's automatic mode (no
    # question, the toolbar asked; its window closes by itself when done).
    def from_the_toolbar():
        held, text = play(browser, work, "uninstall_from_toolbar", "--addon", INSTALL_DIR + r"\x64\Adwarden.dll")
        check(held, "the toolbar's uninstall command switched the toolbar off in the window and started the uninstall")
        return text
    uninstall(work, transcript, True, "the uninstall from the toolbar", from_the_toolbar, expected_after, files_before)

    # Installed afresh (no upgrade now), on a browser whose toolbars are not locked, and
    # removed silently, as an administrator would.
    reg_add(TOOLBAR_STATE_KEY, "Locked", "0", "REG_DWORD")
    expected_after[toolbar_state]["Locked"] = "dword:00000000"
    check(run_setup(setup) == 0, "the silent install after the uninstall ends with exit code 0")
    text = close_browsers(transcript)
    welcome = welcome_address(text)
    check(f"installed.html?version={digits}" in welcome, f"registration opened the first-time page again: {welcome!r}")
    check_placement("the second install", text, shown=True, locked=False)
    uninstall(work, transcript, False, "the silent uninstall",
              lambda: run_uninstall_entry("the silent uninstall", lambda arguments: arguments + ["/S"]),
              expected_after, files_before)

    print(f"{len(failures)} failed" if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
