#!/usr/bin/env python3
"""Prints what each step of a demo scenario changed in the browser's settings and the
add-on's flags: the browser stand-in's `settings` records (its `settings "LABEL"` command),
each compared with the one before. Prints nothing for a scenario without such records.

usage: settings_digest.py TRANSCRIPT.jsonl
"""
import json
import sys

# Zone policies in a reader's words (the Internet zone, URLPOLICY_* values); Java's own
# values differ.
POLICY_WORDS = {"0": "allowed", "1": "ask", "3": "disallowed", "absent": "absent"}
JAVA_WORDS = {"0": "off", "65536": "high safety", "131072": "medium safety", "196608": "low safety",
              "absent": "absent"}
ZONE_ACTIONS = ("1400", "1C00", "1200", "1A10", "1608")


def snapshot(text):
    """(label, {setting: value}) from a record "LABEL: name key=value, ..."."""
    label, _, rest = text.partition(": ")
    values = {}
    for item in rest.split(", "):
        name, _, value = item.rpartition("=")
        values[name] = value
    return label, values


def words(name, value):
    action = name.split(" ")[-1]
    if action == "1C00":
        return f"{value} ({JAVA_WORDS.get(value, 'policy ' + value)})"
    if action in ZONE_ACTIONS:
        return f"{value} ({POLICY_WORDS.get(value, 'policy ' + value)})"
    return value


def main():
    records = []
    with open(sys.argv[1], encoding="utf-8", errors="replace") as transcript:
        for line in transcript:
            try:
                record = json.loads(line)
            except ValueError:
                continue
            if record.get("kind") == "settings":
                records.append(snapshot(record.get("text", "")))
    previous = None
    for label, values in records:
        if previous is None:
            print(f"-- {label}:")
            for name, value in values.items():
                print(f"   {name} = {words(name, value)}")
        else:
            changed = [(n, previous.get(n, "absent"), v) for n, v in values.items() if previous.get(n) != v]
            print(f"-- {label}: " + ("nothing changed" if not changed else f"{len(changed)} changed"))
            for name, old, new in changed:
                print(f"   {name}: {words(name, old)} -> {words(name, new)}")
        previous = values
    return 0


if __name__ == "__main__":
    sys.exit(main())
