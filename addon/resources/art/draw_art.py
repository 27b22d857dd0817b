#!/usr/bin/env python3
"""Draws the add-on's own pictures and writes them next to this script:

  adwarden.ico  icon 212: a blue shield holding a small browser window crossed out in
                red, at 32x32 and 16x16 (32-bit colour with an AND mask)
  banner.bmp    bitmap 107: the banner of the message dialogs, an 8-bit picture whose
                magenta background the dialogs turn into white
  toolbar.bmp   bitmap 106: the toolbar's setting and action buttons, 18x18 each (toolbar_art)
  menu_text.bmp bitmap 207: the main-menu button with the product name, 85x19 each
  menu.bmp      bitmap 248: the main-menu button without text, 23x19 each
  chevron.bmp   bitmap 105: the chevron, 7x16
  levels.bmp    bitmap 102: a level's picture in the Order Levels dialog, 15x15
  drop_left.bmp, drop_right.bmp  bitmaps 103 and 104: the ends of its drop line, 6x9
  page_*.ico    icons 244, 245, 246, 217, 261, 264, 268, 269: the tabs of the options
                sheet, at 32x32 and 16x16 (page_art)
  flash_play.cur, flash_held.cur, flash_shown.cur  cursors 104, 105 and 106 over a movie's
                placeholder and over a held movie (not yet started, started by the user):
                the arrow with a play sign, a play sign crossed out, and a pause sign, 32x32
                monochrome

The files are committed; run this again only to change the pictures. Only the standard
library is used, so it runs anywhere Python 3 does.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

SHIELD = (0x1F, 0x4E, 0xA8)
SHIELD_EDGE = (0x0E, 0x2A, 0x66)
WHITE = (0xFF, 0xFF, 0xFF)
TITLE_BAR = (0x9C, 0xB8, 0xE8)
RED = (0xD0, 0x1C, 0x1C)
MAGENTA = (0xFF, 0x00, 0xFF)
DARK_TEXT = (0x20, 0x20, 0x30)


def inside_shield(x, y, size):
    """A shield: straight top, sides that curve in to a point at the bottom."""
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    if v < 0.06 or v > 0.97:
        return False
    half = 0.42 if v < 0.5 else 0.42 * (1.0 - ((v - 0.5) / 0.47) ** 1.6)
    return abs(u - 0.5) <= half


def icon_pixel(x, y, size):
    """The colour at (x, y) from the top left, or None for transparent."""
    if not inside_shield(x, y, size):
        return None
    edge = not all(inside_shield(x + dx, y + dy, size) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
    if edge:
        return SHIELD_EDGE
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    # A red bar across a small browser window in the middle of the shield.
    if 0.18 <= u <= 0.82 and abs((v - 0.43) + (u - 0.5) * 0.9) < 0.07 * (1.0 if size >= 32 else 1.6):
        return RED
    if 0.26 <= u <= 0.74 and 0.24 <= v <= 0.62:
        if v <= 0.33:
            return TITLE_BAR
        return WHITE
    return SHIELD


def icon_image(size, pixel_at=icon_pixel):
    """One BITMAPINFOHEADER image of an icon: 32-bit colour, bottom-up, then the AND mask.
    pixel_at(x, y, size) gives the colour from the top left, or None for transparent."""
    colour = bytearray()
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        mask = bytearray(mask_stride)
        for x in range(size):
            pixel = pixel_at(x, y, size)
            if pixel is None:
                colour += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = pixel
                colour += bytes((b, g, r, 0xFF))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour), 0, 0, 0, 0)
    return header + bytes(colour) + b"".join(mask_rows)


def write_icon(path, sizes, pixel_at=icon_pixel):
    images = [icon_image(s, pixel_at) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    with open(path, "wb") as f:
        f.write(out)


# A 5x7 pixel font for the banner's word.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10011", "01101"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
}


def write_banner(path):
    width, height = 240, 44
    palette = [MAGENTA, SHIELD, SHIELD_EDGE, WHITE, TITLE_BAR, RED, DARK_TEXT]
    index = {c: i for i, c in enumerate(palette)}
    pixels = [[index[MAGENTA]] * width for _ in range(height)]

    # The icon's shield, drawn at 36 pixels on the left.
    shield_size = 36
    for y in range(shield_size):
        for x in range(shield_size):
            pixel = icon_pixel(x, y, shield_size)
            if pixel is not None:
                pixels[4 + y][8 + x] = index[pixel]

    # The product name in the pixel font, three pixels per font pixel.
    scale = 3
    x0, y0 = 56, 12
    for ch in "AdWarden":
        glyph = GLYPHS[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[y0 + gy * scale + dy][x0 + gx * scale + dx] = index[DARK_TEXT]
        x0 += 6 * scale

    # A rule under the whole banner.
    for x in range(8, width - 8):
        pixels[height - 2][x] = index[SHIELD]

    stride = (width + 3) // 4 * 4
    rows = b"".join(bytes(pixels[y]) + bytes(stride - width) for y in reversed(range(height)))
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, len(palette), 0)
    offset = 14 + len(info) + len(colour_table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + info + colour_table + rows)


# The arrow of a pointer, hot spot at its tip: "X" black, "o" white (its outline).
ARROW = [
    "o", "oo", "oXo", "oXXo", "oXXXo", "oXXXXo", "oXXXXXo", "oXXXXXXo", "oXXXXXXXo",
    "oXXXXXXXXo", "oXXXXXooooo", "oXXoXXo", "oXo oXXo", "oo  oXXo", "o    oXXo", "     oXXo",
    "      oo",
]


def play_sign(x, y):
    """A triangle pointing right, in a 10x10 box."""
    return 0 <= x < 9 and abs(y - 4.5) <= 4.5 - x / 2.0 and 0 <= y < 10


def pause_sign(x, y):
    return 0 <= y < 10 and (1 <= x < 4 or 6 <= x < 9)


def crossed_play_sign(x, y):
    return play_sign(x, y) and not abs(x - y) <= 1


def cursor_image(sign):
    """One 32x32 monochrome cursor image: header, two colours, XOR bits, AND bits."""
    xor_rows, and_rows = [], []
    for y in reversed(range(32)):
        xor, mask = 0, 0
        for x in range(32):
            row = ARROW[y] if y < len(ARROW) else ""
            pixel = row[x] if x < len(row) else " "
            if pixel == " " and 14 <= x < 26 and 15 <= y < 27:
                # The sign sits below right of the arrow on a white square edged black.
                sx, sy = x - 15, y - 16
                edge = x in (14, 25) or y in (15, 26)
                pixel = "X" if edge or sign(sx, sy) else "o"
            bit = 0x80000000 >> x
            if pixel == "o":
                xor |= bit
            elif pixel != "X":
                mask |= bit
        xor_rows.append(struct.pack(">I", xor))
        and_rows.append(struct.pack(">I", mask))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0))
    return header + palette + b"".join(xor_rows) + b"".join(and_rows)


def write_cursor(path, sign):
    image = cursor_image(sign)
    out = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 2, 0, 0, 0, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(out + image)


if __name__ == "__main__":
    import page_art
    import toolbar_art

    write_icon(os.path.join(HERE, "adwarden.ico"), [32, 16])
    write_banner(os.path.join(HERE, "banner.bmp"))
    toolbar_art.write_all(HERE, icon_pixel, GLYPHS)
    page_art.write_all(HERE, write_icon)
    write_cursor(os.path.join(HERE, "flash_play.cur"), play_sign)
    write_cursor(os.path.join(HERE, "flash_held.cur"), crossed_play_sign)
    write_cursor(os.path.join(HERE, "flash_shown.cur"), pause_sign)
