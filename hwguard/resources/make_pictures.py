#!/usr/bin/env python3
"""Draws hwguard's pictures: the program icon, the 60 x 60 product picture and the three
10 x 11 status lamps. Run it after changing a drawing; the files it writes are committed,
so the build needs no Python."""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
BLUE = (0, 128, 255)      # the hint colour of the manager window
DARK_BLUE = (0, 64, 160)
RED = (220, 30, 30)
PAPER = (250, 250, 240)


def blend(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shield_picture(size):
    """A blue shield carrying a white envelope struck through by a red bar: messages that
    arrive over the network are stopped. Returns rows of (r, g, b, alpha)."""
    rows = []
    s = size / 60.0
    for y in range(size):
        row = []
        for x in range(size):
            fx, fy = (x + 0.5) / s, (y + 0.5) / s  # in the 60 x 60 drawing space
            # Shield: a rectangle at the top, a rounded point at the bottom.
            half = 26 if fy < 34 else 26 * math.sqrt(max(0.0, 1 - ((fy - 34) / 24) ** 2))
            inside = 4 <= fy <= 58 and abs(fx - 30) <= half
            if not inside:
                row.append((255, 255, 255, 0))
                continue
            edge = min(half - abs(fx - 30), fy - 4)
            colour = DARK_BLUE if edge < 2.5 else blend(BLUE, DARK_BLUE, (fy - 4) / 80)
            # Envelope.
            if 16 <= fx <= 44 and 18 <= fy <= 38:
                colour = PAPER
                border = min(fx - 16, 44 - fx, fy - 18, 38 - fy) < 1.2
                flap = abs((fy - 18) - abs(fx - 30) * 0.7) < 1.0 and fy < 28
                if border or flap:
                    colour = DARK_BLUE
            # Red bar from top left to bottom right.
            if abs((fx - 12) - (fy - 12)) < 3.2 and 12 <= fx <= 48:
                colour = RED
            row.append(colour + (255,))
        rows.append(row)
    return rows


def lamp(colour, width=10, height=11):
    """A round lamp with a light spot, on the window's white background."""
    rows = []
    cx, cy, r = width / 2.0, height / 2.0, 4.6
    for y in range(height):
        row = []
        for x in range(width):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d > r:
                row.append(WHITE)
            elif d > r - 1:
                row.append(blend(colour, (0, 0, 0), 0.45))
            else:
                spot = math.hypot(x + 0.5 - (cx - 1.5), y + 0.5 - (cy - 1.5))
                row.append(blend(WHITE, colour, min(1.0, spot / 2.2)))
        rows.append(row)
    return rows


def bmp24(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        line = b"".join(struct.pack("BBB", p[2], p[1], p[0]) for p in row)
        pixels += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def icon_image(rows):
    """One 32-bit image of an .ico file: BITMAPINFOHEADER, BGRA pixels, AND mask."""
    size = len(rows)
    pixels = b"".join(struct.pack("BBBB", p[2], p[1], p[0], p[3]) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + pixels + mask


def ico(sizes):
    images = [icon_image(shield_picture(size)) for size in sizes]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


def on_white(rows):
    return [[blend(WHITE, p[:3], p[3] / 255.0) for p in row] for row in rows]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("hwguard.ico", ico([32, 16]))
write("product.bmp", bmp24(on_white(shield_picture(60))))
write("lamp_green.bmp", bmp24(lamp((30, 190, 40))))
write("lamp_yellow.bmp", bmp24(lamp((240, 200, 0))))
write("lamp_red.bmp", bmp24(lamp((220, 30, 30))))
