"""The tab icons of the options sheet, one small picture per page. Each picture is a
function of the pixel's place (u, v from 0 to 1, top left first) that gives a colour or
None for transparent; draw_art.py writes them as icons at 32x32 and 16x16."""

import math
import os

BLUE = (0x1F, 0x4E, 0xA8)
DARK = (0x20, 0x20, 0x30)
GREY = (0x80, 0x80, 0x88)
LIGHT = (0xE8, 0xEC, 0xF4)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xD0, 0x1C, 0x1C)
GREEN = (0x2A, 0x9A, 0x3A)
YELLOW = (0xF4, 0xC4, 0x20)
BROWN = (0xB8, 0x84, 0x4C)
TITLE = (0x9C, 0xB8, 0xE8)


def box(u, v, left, top, right, bottom):
    return left <= u <= right and top <= v <= bottom


def edge_of_box(u, v, left, top, right, bottom, width):
    return box(u, v, left, top, right, bottom) and not box(
        u, v, left + width, top + width, right - width, bottom - width)


def near_segment(u, v, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - (ax + t * dx), v - (ay + t * dy)) <= width


def levels(u, v, line):
    """The level slider: a groove with ticks and the thumb."""
    if box(u, v, 0.40, 0.22, 0.60, 0.70):
        return DARK if edge_of_box(u, v, 0.40, 0.22, 0.60, 0.70, line) else TITLE
    if box(u, v, 0.06, 0.42, 0.94, 0.50):
        return GREY
    for x in (0.10, 0.30, 0.70, 0.90):
        if box(u, v, x - line / 2, 0.76, x + line / 2, 0.90):
            return DARK
    return None


def look(u, v, line):
    """A painter's palette with four colours."""
    inside = ((u - 0.5) / 0.46) ** 2 + ((v - 0.52) / 0.38) ** 2 <= 1.0
    if not inside:
        return None
    if math.hypot(u - 0.66, v - 0.70) < 0.09:
        return None  # the thumb hole
    for (cx, cy), colour in (((0.30, 0.40), RED), ((0.48, 0.30), YELLOW), ((0.68, 0.38), GREEN),
                             ((0.30, 0.64), BLUE)):
        if math.hypot(u - cx, v - cy) < 0.09:
            return colour
    edge = ((u - 0.5) / 0.46) ** 2 + ((v - 0.52) / 0.38) ** 2 > (1.0 - 2.2 * line) ** 2
    return DARK if edge else BROWN


def sheet(u, v, left, colour, line):
    right = left + 0.40
    if not box(u, v, left, 0.10, right, 0.90):
        return None
    if edge_of_box(u, v, left, 0.10, right, 0.90, line):
        return colour
    for y in (0.28, 0.44, 0.60, 0.76):
        if box(u, v, left + 0.08, y, right - 0.08, y + line):
            return DARK
    return WHITE


def lists(u, v, line):
    """Two lists side by side, the allowed in green, the blocked in red."""
    return sheet(u, v, 0.05, GREEN, line) or sheet(u, v, 0.55, RED, line)


def sounds(u, v, line):
    """A loudspeaker with two sound waves."""
    if box(u, v, 0.10, 0.38, 0.28, 0.62):
        return DARK
    if 0.28 <= u <= 0.52 and abs(v - 0.5) <= 0.12 + (u - 0.28) * 1.2:
        return DARK
    r = math.hypot(u - 0.50, v - 0.50)
    if u > 0.58 and abs(v - 0.5) < (u - 0.5) * 1.3:
        for radius in (0.22, 0.38):
            if abs(r - radius) <= line:
                return BLUE
    return None


def window(u, v, left, top, right, bottom, line):
    if not box(u, v, left, top, right, bottom):
        return None
    if edge_of_box(u, v, left, top, right, bottom, line):
        return DARK
    return TITLE if v <= top + 0.14 else WHITE


def popups(u, v, line):
    """A page with a popup over it, crossed out."""
    if near_segment(u, v, (0.40, 0.38), (0.90, 0.88), line * 1.2) or near_segment(
            u, v, (0.90, 0.38), (0.40, 0.88), line * 1.2):
        return RED
    return window(u, v, 0.36, 0.34, 0.94, 0.92, line) or window(u, v, 0.04, 0.06, 0.66, 0.66, line)


def warnings(u, v, line):
    """A warning triangle."""
    if v < 0.10 or v > 0.90:
        return None
    half = (v - 0.10) * 0.56
    if abs(u - 0.5) > half:
        return None
    if abs(u - 0.5) > half - 1.6 * line or v > 0.90 - 1.6 * line:
        return DARK
    if box(u, v, 0.5 - line, 0.36, 0.5 + line, 0.66) or box(u, v, 0.5 - line, 0.72, 0.5 + line, 0.80):
        return DARK
    return YELLOW


def switch(u, v, top, on, line):
    bottom = top + 0.30
    if not box(u, v, 0.08, top, 0.92, bottom):
        return None
    knob = 0.68 if on else 0.32
    if math.hypot(u - knob, v - (top + bottom) / 2) <= 0.13:
        return WHITE if math.hypot(u - knob, v - (top + bottom) / 2) <= 0.13 - line else DARK
    if edge_of_box(u, v, 0.08, top, 0.92, bottom, line):
        return DARK
    return GREEN if on else GREY


def setting_buttons(u, v, line):
    """Two switches, one on and one off."""
    return switch(u, v, 0.12, True, line) or switch(u, v, 0.58, False, line)


def action_buttons(u, v, line):
    """A push button with a play mark."""
    if not box(u, v, 0.08, 0.14, 0.92, 0.86):
        return None
    if edge_of_box(u, v, 0.08, 0.14, 0.92, 0.86, line):
        return DARK
    if u >= 0.36 and abs(v - 0.5) <= (0.70 - u) * 0.62:
        return BLUE
    return LIGHT


PAGES = {
    "page_levels.ico": levels,
    "page_look.ico": look,
    "page_lists.ico": lists,
    "page_sounds.ico": sounds,
    "page_popups.ico": popups,
    "page_warnings.ico": warnings,
    "page_setting_buttons.ico": setting_buttons,
    "page_action_buttons.ico": action_buttons,
}


def pixel_function(picture):
    def pixel_at(x, y, size):
        # Lines are a pixel wide whatever the size.
        return picture((x + 0.5) / size, (y + 0.5) / size, 1.0 / size)
    return pixel_at


def write_all(folder, write_icon):
    for name, picture in PAGES.items():
        write_icon(os.path.join(folder, name), [32, 16], pixel_function(picture))
