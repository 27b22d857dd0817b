#!/bin/sh
# check_dll_format.sh OBJDUMP X64_DLL X86_DLL
# Each DLL must have its architecture's PE format and a ".qmrShar" section flagged SHARED.
objdump=$1
status=0

fail() {
  echo "FAIL: $1"
  status=1
}

check() {
  format=$1
  dll=$2
  [ -f "$dll" ] || { fail "$dll does not exist"; return; }
  headers=$("$objdump" -h "$dll") || { fail "$objdump cannot read $dll"; return; }
  printf '%s\n' "$headers" | grep -q "file format $format\$" || { fail "$dll is not $format"; return; }
  # A section's flags are on the line after its name.
  flags=$(printf '%s\n' "$headers" | awk '$2 == ".qmrShar" { getline; print; exit }')
  case "$flags" in
    "") fail "$dll has no .qmrShar section" ;;
    *SHARED*) echo "ok: $dll is $format with a shared .qmrShar section" ;;
    *) fail ".qmrShar of $dll is not shared ($flags)" ;;
  esac
}

check pei-x86-64 "$2"
check pei-i386 "$3"
exit $status
