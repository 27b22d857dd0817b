#!/usr/bin/env python3
"""Holds the imports of the shipped binaries against the allow-list.

    check_imports.py OBJDUMP LIST BINARY...       check; exit 1 naming every fault
    check_imports.py --self-test OBJDUMP LIST BINARY...
                                                  show that the check fails when the
                                                  binaries import what the list lacks

Each BINARY is FLOOR=PATH, FLOOR one of the names in FLOORS: the oldest Windows the
binary must load on. The loader refuses a program that imports a function its Windows
lacks, before any of the program runs, so a function newer than the floor may only be
reached through GetProcAddress. Wine provides every function, so only this check shows it.
"""
import re
import subprocess
import sys

# The oldest release of each line that has a function; later in the tuple is newer. No
# binary goes back further than NT 4, so "NT4" stands for NT 4 or older.
NINE_X = ("95", "98", "Me", "-")  # "-": the 95 family lacks it
NT = ("NT4", "2000", "XP", "2003", "Vista", "7", "8", "10")
IE = ("-", "3", "4", "5", "5.5", "6")  # "-": part of Windows, no browser needed

# floor name: (oldest 95-family release or None when the binary cannot run there,
#              oldest NT, newest Internet Explorer a function may need)
FLOORS = {
    # hwguard.exe, x86: Windows 95 and NT 4 as installed, no browser update assumed.
    "95/NT4": ("95", "NT4", "-"),
    # Adwarden.dll, x86: Windows 98 and 2000 with Internet Explorer 5.
    "98/2000+IE5": ("98", "2000", "5"),
    # Both, x64: the first 64-bit Windows, XP x64 (NT 5.2) with its Internet Explorer 6.
    "x64": (None, "2003", "6"),
}


class Entry:
    def __init__(self, line_number, name, nine_x, nt, ie, note):
        self.line_number, self.name, self.nine_x, self.nt, self.ie, self.note = (
            line_number, name, nine_x, nt, ie, note)


def key(dll, function):
    return dll.lower() + "!" + function


def read_list(path):
    entries, faults = {}, []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split(None, 4)
            where = "%s:%d" % (path, number)
            if len(fields) < 4 or "!" not in fields[0]:
                faults.append("%s: expected DLL!function 95-family NT IE [note]" % where)
                continue
            name, nine_x, nt, ie = fields[:4]
            if nine_x not in NINE_X or nt not in NT or ie not in IE:
                faults.append("%s: %s: unknown release in %s %s %s" % (where, name, nine_x, nt, ie))
                continue
            dll, function = name.split("!", 1)
            if key(dll, function) in entries:
                faults.append("%s: %s is listed twice" % (where, name))
            entries[key(dll, function)] = Entry(number, name, nine_x, nt, ie,
                                                fields[4].strip() if len(fields) > 4 else "")
    return entries, faults


def imports_of(objdump, path):
    """DLL!function for each function the binary imports by name, and DLL!#ordinal for the rest."""
    output = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    found, dll = set(), None
    # A DLL's table: "DLL Name: X", a "vma:  Hint/Ord Member-Name" header, then one
    # "<tab><thunk><tab> <hint> <name>" line per function up to a blank line.
    entry = re.compile(r"^\t[0-9a-f]+\t\s*(\d+)(?:\s+(\S+))?\s*$")
    for line in output.splitlines():
        if line.startswith("\tDLL Name: "):
            dll = line.split(": ", 1)[1].strip()
        elif not line.strip():
            dll = None
        elif dll and entry.match(line):
            hint, name = entry.match(line).groups()
            found.add(key(dll, name if name else "#" + hint))
    if not found:
        raise RuntimeError("%s: no imports found in objdump's account" % path)
    return found


def check(entries, binaries):
    """Faults of the binaries' imports against the entries. binaries: [(floor, path, imports)]."""
    faults, used = [], set()
    for floor, path, imported in binaries:
        nine_x_floor, nt_floor, ie_floor = FLOORS[floor]
        for name in sorted(imported):
            used.add(name)
            entry = entries.get(name)
            if entry is None:
                faults.append("%s imports %s, which the allow-list lacks: add it with the oldest "
                              "Windows that has it" % (path, name))
                continue
            too_new = []
            if nine_x_floor and NINE_X.index(entry.nine_x) > NINE_X.index(nine_x_floor):
                too_new.append("95 family: " + (entry.nine_x if entry.nine_x != "-" else "none"))
            if NT.index(entry.nt) > NT.index(nt_floor):
                too_new.append("NT: " + entry.nt)
            if IE.index(entry.ie) > IE.index(ie_floor):
                too_new.append("Internet Explorer " + entry.ie)
            if too_new:
                faults.append("%s imports %s, newer than its floor %s (%s): look it up with "
                              "GetProcAddress instead" % (path, entry.name, floor, ", ".join(too_new)))
    for name, entry in sorted(entries.items()):
        if name not in used:
            faults.append("allow-list line %d: %s is imported by no shipped binary: remove it"
                          % (entry.line_number, entry.name))
    return faults


def parse_binaries(objdump, arguments):
    binaries = []
    for argument in arguments:
        floor, path = argument.split("=", 1)
        if floor not in FLOORS:
            raise SystemExit("unknown floor %r" % floor)
        binaries.append((floor, path, imports_of(objdump, path)))
    return binaries


def self_test(entries, binaries):
    """Each change must make the check fail with the fault it names; the list as is passes."""
    failures = []

    def expect(title, changed_entries, changed_binaries, wanted):
        faults = check(changed_entries, changed_binaries)
        if any(wanted in fault for fault in faults):
            print("ok: %s is caught" % title)
        else:
            failures.append("%s: no fault mentions %r; faults: %s" % (title, wanted, faults))

    if check(entries, binaries):
        failures.append("the committed list does not pass on its own")
    # hwguard's x86 binary, the strictest floor.
    floor, path, imported = next(b for b in binaries if b[0] == "95/NT4")
    new = "kernel32.dll!GetTickCount64"
    expect("a new import (%s)" % new, entries,
           [(f, p, i | {new}) if p == path else (f, p, i) for f, p, i in binaries],
           "imports %s, which the allow-list lacks" % new)
    listed = sorted(imported)[0]
    expect("an import missing from the list (%s)" % listed,
           {k: e for k, e in entries.items() if k != listed}, binaries, listed + ", which the allow-list lacks")
    raised = dict(entries)
    old = entries[listed]
    raised[listed] = Entry(old.line_number, old.name, "-", "2000", old.ie, old.note)
    expect("an import newer than the 95 family and NT 4 (%s)" % old.name, raised, binaries,
           "%s, newer than its floor 95/NT4 (95 family: none, NT: 2000)" % old.name)
    stale = dict(entries)
    stale["kernel32.dll!NoSuchFunction"] = Entry(0, "KERNEL32.dll!NoSuchFunction", "95", "NT4", "-", "")
    expect("a line nothing imports", stale, binaries, "NoSuchFunction is imported by no shipped binary")
    for failure in failures:
        print("FAIL: " + failure)
    return not failures


def main(arguments):
    testing = arguments[:1] == ["--self-test"]
    if testing:
        arguments = arguments[1:]
    if len(arguments) < 3:
        print(__doc__)
        return 2
    objdump, list_path = arguments[:2]
    entries, faults = read_list(list_path)
    binaries = parse_binaries(objdump, arguments[2:])
    if testing:
        return 0 if not faults and self_test(entries, binaries) else 1
    faults += check(entries, binaries)
    for fault in faults:
        print("FAIL: " + fault)
    if not faults:
        for floor, path, imported in binaries:
            print("ok: %s imports %d functions, all on the list and as old as %s" % (path, len(imported), floor))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
