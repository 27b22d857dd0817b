#!/usr/bin/env python3
"""The setup program from start to end in the fresh Wine prefix of scripts/wine-session:
a silent install, an install over it (an upgrade), the uninstall entry run as the toolbar
runs it (automatic mode), a fresh install removed silently, and after each uninstall a
prefix that holds exactly what it held before.

  install_roundtrip.py SETUP_EXE BROWSER_EXE VERSION WORK_DIR

SETUP_EXE is the 64-bit setup program (the prefix has no 32-bit side), BROWSER_EXE the
browser stand-in, which the prefix names as the browser's program so that registration's
welcome page opens in it, VERSION the add-on's version ("2.0.1.12").
"""
import os
import pathlib
import pwd
import re
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
CLSID = "{DB43E4E6-FF8A-4018-8C8E-F68587A44A73}"
UNINSTALL_KEY = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\AdWarden"
BROWSER_SERVER_KEY = r"HKCR\CLSID\{0002DF01-0000-0000-C000-000000000046}\LocalServer32"
BROWSER_MAIN_KEY = r"HKCU\Software\Microsoft\Internet Explorer\Main"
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
    if any(pattern.fullmatch(name) for pattern in WINE_CHURN_FILES):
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


def close_welcome_browser(transcript):
    """Waits for registration's welcome page to show in the browser stand-in; closes it."""
    shown = wait_for(lambda: transcript.exists() and "started with the address" in transcript.read_text(errors="replace"), 30)
    address = re.search(r"started with the address ([^\"\\]+)", transcript.read_text(errors="replace")) if shown else None
    wine("taskkill", "/IM", "browser.exe", check_rc=False)
    wait_for(lambda: "browser.exe" not in wine("tasklist", check_rc=False).stdout.lower(), 20)
    transcript.unlink(missing_ok=True)
    return address.group(1) if address else ""


def uninstall(work, what, arguments_of, expected_registry, expected_files):
    """Runs the uninstall entry's program with arguments_of(its own arguments); checks that
    the prefix is left with the expected registry and files."""
    command = reg_value(UNINSTALL_KEY, "UninstallString") or ""
    program = re.match(r'"([^"]+)"(.*)', command)
    if not check(program is not None, f"{what}: the uninstall entry names a quoted program: {command!r}"):
        return
    # The uninstaller runs from a copy of itself, so the program started returns at once.
    run_detached(program.group(1), *arguments_of(program.group(2).split()))
    installed = unix_path(INSTALL_DIR)
    check(wait_for(lambda: not installed.exists() and reg_value(UNINSTALL_KEY, "DisplayName") is None, 60),
          f"{what} removed the installation folder and the uninstall entry")
    # That copy waits in the temporary folder for the system's next start, as every such
    # uninstaller's does; a restart of the prefix carries that out.
    wait_for(lambda: "un.exe" not in wine("tasklist", check_rc=False).stdout.lower(), 30)
    wine("wineboot", "-r", check_rc=False)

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
    # And hwguard has disabled the Messenger service, whose start the uninstall gives back.
    reg_add(MESSENGER_KEY, "Start", "4", "REG_DWORD")
    registry_before, files_before = registry(work, "before"), files()
    # What the uninstall is to leave: all as before, but for the Messenger service, which
    # starts automatically again.
    expected_after = registry_before
    messenger = next(key for key in expected_after
                     if key.lower() == MESSENGER_KEY.replace("HKLM", "HKEY_LOCAL_MACHINE").lower())
    expected_after[messenger]["Start"] = "dword:00000002"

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
    welcome = close_welcome_browser(transcript)
    check(f"installed.html?version={digits}" in welcome, f"registration opened the first-time page: {welcome!r}")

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
    welcome = close_welcome_browser(transcript)
    check(f"upgraded.html?version={digits}" in welcome, f"registration opened the upgrade page: {welcome!r}")

    # The toolbar's uninstall command runs the uninstall entry in the uninstaller's automatic
    # mode: no question (the toolbar asked), and the window closes by itself when done.
    uninstall(work, "the automatic uninstall", lambda arguments: [re.sub("^/U$", "/A", arguments[0])] + arguments[1:],
              expected_after, files_before)

    # Installed afresh (no upgrade now) and removed silently, as an administrator would.
    check(run_setup(setup) == 0, "the silent install after the uninstall ends with exit code 0")
    welcome = close_welcome_browser(transcript)
    check(f"installed.html?version={digits}" in welcome, f"registration opened the first-time page again: {welcome!r}")
    uninstall(work, "the silent uninstall", lambda arguments: arguments + ["/S"], expected_after, files_before)

    print(f"{len(failures)} failed" if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
