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
# The add-on's popup categories in a reader's words.
CATEGORY_WORDS = {
    "Automatic": "the page asked on its own",
    "Exit": "the page asked as it was left",
    "Interaction": "it follows the user's click",
    "Block List": "it follows the user's click; the block list was checked",
    "Control Key": "the user held Ctrl",
    "Secure": "a secure page asked",
    "ExemptZone": "a page of an exempt security zone asked",
    "Nested": "a popup asked for another",
    "Software download": "a software download",
    "Unknown": "an origin with nothing to judge",
}
# (NW): the add-on's own verdict on a new-window request; (QU): the user's answer to the
# add-on's question about a popup it held.
DECISION = re.compile(r"\((NW|QU)\) (Allowed|Suppressed) type ([^,\r\n]+)(?:, Origin Page (.*?))?(?:, Dest Page (.*?))?\s*$")


def decisions(trace_path):
    """The add-on's decision lines, in order: (who, verdict, category, destination)."""
    if not trace_path:
        return []
    try:
        with open(trace_path, encoding="latin-1") as trace:
            return [(m.group(1), m.group(2), m.group(3), m.group(5) or "") for m in map(DECISION.search, trace) if m]
    except OSError:
        return []


def take(pending, who, url):
    """The first decision of that kind for that address, removed from the pending ones."""
    found = next((d for d in pending if d[0] == who and d[3] in (url, url.rstrip("/"))), None)
    if found:
        pending.remove(found)
    return found


def verdict(pending, traced, url, created):
    """What the add-on did with the request, in words."""
    judged = take(pending, "NW", url)
    asked = take(pending, "QU", url)
    if judged:
        words = CATEGORY_WORDS.get(judged[2])
        return f"{judged[1].lower()} as {judged[2]}" + (f" ({words})" if words else "")
    if asked:
        answer = "Yes: the popup stays" if asked[1] == "Allowed" else "No: the popup is closed"
        return f"held the popup as {asked[2]} and asked the user about it; the user answered {answer}"
    if not traced:
        return "not traced (its Logging setting is off)"
    # Only a popup put to the user leaves no verdict line while its question is open.
    return "held the popup to ask the user, who has not answered" if created else "no verdict traced"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as transcript:
        records = [json.loads(line) for line in transcript if line.strip()]
    pending = decisions(sys.argv[2] if len(sys.argv) > 2 else None)
    traced = bool(pending)
    # Whether the browser made a window for each address (the last request for it).
    fates = {r["text"].split()[1]: "created window" in r["text"] for r in records
             if r["kind"] == "new-window" and r["text"].startswith("new-window http")}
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
            print(f"    add-on: {verdict(pending, traced, url, fates.get(url))}")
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
