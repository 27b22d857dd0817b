#!/usr/bin/env python3
"""Prints, for every popup a demo scenario's pages asked for, what the page was doing,
what the add-on decided (from its trace file) and what became of the window (from the
browser stand-in's transcript).

usage: popup_digest.py TRANSCRIPT.jsonl [awtrace.txt]
"""
import json
import re
import sys

# Page activity worth naming as the reason of a request; pointer moves are not.
QUIET_DOM = ("mouseover", "mouseout", "mousemove", "mouseup", "mousedown")
DECISION = re.compile(r"\(NW\) (Allowed|Suppressed) type ([^,\r\n]+)(?:, Origin Page (.*?))?(?:, Dest Page (.*?))?\s*$")


def decisions(trace_path):
    """The add-on's decision lines, in order: (verdict, category, destination)."""
    if not trace_path:
        return []
    try:
        with open(trace_path, encoding="latin-1") as trace:
            return [(m.group(1), m.group(2), m.group(4) or "") for m in map(DECISION.search, trace) if m]
    except OSError:
        return []


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as transcript:
        records = [json.loads(line) for line in transcript if line.strip()]
    pending = decisions(sys.argv[2] if len(sys.argv) > 2 else None)
    activity = {}   # window number -> what its page did last
    keys = set()    # keys held down by the scenario
    popups = set()  # windows that popups opened
    for record in records:
        kind, text, window = record["kind"], record["text"], record["window"]
        if kind == "dom" and not text.startswith(QUIET_DOM):
            activity[window] = text
        elif kind == "command" and text.split(": ", 1)[-1].startswith("key "):
            _, key, direction = text.split(": ", 1)[-1].split()
            (keys.add if direction == "down" else keys.discard)(key)
        elif kind == "new-window" and text.startswith("new-window request "):
            url = text.split()[2]
            held_keys = f" ({', '.join(sorted(keys))} held)" if keys else ""
            print(f"  page of window {window}: {activity.get(window, 'no event')}{held_keys}")
            print(f"    asks for a new window: {url}")
            decided = next((d for d in pending if d[2] == url.rstrip("/") or d[2] == url), None)
            if decided:
                pending.remove(decided)
                print(f"    add-on: {decided[0].lower()} as {decided[1]}")
            else:
                print("    add-on: no decision traced (unjudged, or put to the user)")
        elif kind == "new-window" and text.startswith("new-window "):
            fate = text.split(" ", 2)[2]
            print(f"    browser: {fate}")
            created = re.search(r"created window (\d+)", fate)
            if created:
                popups.add(int(created.group(1)))
        elif kind == "navigate" and window in popups and text.startswith("navigation cancelled"):
            print(f"    window {window}: its first page was refused; it shows about:blank instead")


if __name__ == "__main__":
    main()
