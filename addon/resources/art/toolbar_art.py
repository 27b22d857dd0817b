"""The toolbar's pictures, drawn by draw_art.py:

  toolbar.bmp    bitmap 106: one 18x18 picture per button image index, 44 of them (32 and
                 33, a popup window turned off and found, are for the page status), on
                 magenta (0xFF00FF) that the image list makes transparent. A setting that is
                 off shows its picture faded under a red bar.
  menu_text.bmp  bitmap 207: the main-menu button with the product name, three 85x19
                 pictures (0 a popup was just held back, 1 normal, 2 switched off) on
                 0xFE00FE.
  menu.bmp       bitmap 248: the same three without the name, 23x19, on magenta.
  chevron.bmp    bitmap 105: the chevron, 7x16, on magenta.
  levels.bmp     bitmap 102: the picture of a level in the Order Levels dialog, 15x15,
                 on magenta.
  drop_left.bmp  bitmaps 103 and 104: the arrows at the left and right ends of the line
  drop_right.bmp that shows where a dragged level will go, 6x9, on magenta.

All are 24-bit bottom-up BMP files.
"""

import os
import struct

MAGENTA = (0xFF, 0x00, 0xFF)
MENU_MAGENTA = (0xFE, 0x00, 0xFE)

INK = (0x30, 0x30, 0x38)
WHITE = (0xFF, 0xFF, 0xFF)
PAPER = (0xF4, 0xF4, 0xEC)
BLUE = (0x1F, 0x4E, 0xA8)
LIGHT_BLUE = (0x9C, 0xB8, 0xE8)
SKY = (0x8C, 0xC8, 0xF0)
GREEN = (0x2E, 0x9A, 0x3A)
DARK_GREEN = (0x1C, 0x60, 0x24)
YELLOW = (0xF2, 0xC8, 0x1E)
ORANGE = (0xF0, 0x80, 0x10)
RED = (0xD0, 0x1C, 0x1C)
DARK_RED = (0x80, 0x10, 0x10)
BROWN = (0xB0, 0x70, 0x30)
DARK_BROWN = (0x60, 0x38, 0x14)
GREY = (0x80, 0x80, 0x88)
LIGHT_GREY = (0xC8, 0xC8, 0xCC)
PURPLE = (0x70, 0x40, 0xB0)


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.background = background
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Filled, both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def box(self, x0, y0, x1, y1, fill, edge):
        self.rect(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, edge)

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour, thickness=1.0):
        for y in range(self.height):
            for x in range(self.width):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - thickness < d <= r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    self.put(x + dx - (width - 1) / 2, y + dy - (width - 1) / 2, colour)

    def polygon(self, points, colour):
        """Filled by the even-odd rule, sampled at pixel centres."""
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(points) - 1
                for i in range(len(points)):
                    xi, yi = points[i]
                    xj, yj = points[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.put(x, y, colour)

    def text(self, x, y, word, glyphs, colour, scale=1):
        for ch in word:
            glyph = glyphs[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                  y + gy * scale + scale - 1, colour)
            x += (len(glyph[0]) + 1) * scale
        return x

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x] != other.background:
                    self.put(x0 + x, y0 + y, other.pixels[y][x])

    def write_bmp(self, path):
        stride = (self.width * 3 + 3) // 4 * 4
        rows = bytearray()
        for y in reversed(range(self.height)):
            row = bytearray()
            for r, g, b in self.pixels[y]:
                row += bytes((b, g, r))
            rows += row + bytes(stride - len(row))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        offset = 14 + len(info)
        header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
        with open(path, "wb") as f:
            f.write(header + info + bytes(rows))


SMALL = {
    "?": ["0110", "1001", "0001", "0010", "0100", "0000", "0100"],
    "!": ["1", "1", "1", "1", "1", "0", "1"],
    "J": ["0011", "0001", "0001", "0001", "1001", "0110"],
    "S": ["0111", "1000", "0110", "0001", "0001", "1110"],
    "A": ["0110", "1001", "1001", "1111", "1001", "1001"],
    "B": ["1110", "1001", "1110", "1001", "1001", "1110"],
    "<": ["001", "010", "100", "010", "001"],
    ">": ["100", "010", "001", "010", "100"],
    "/": ["001", "001", "010", "100", "100"],
}


# ---- One picture per switch or action, 18x18. ----

def draw_scripts(c):
    c.box(3, 1, 14, 16, PAPER, INK)
    c.rect(3, 1, 14, 3, LIGHT_BLUE)
    c.frame(3, 1, 14, 16, INK)
    c.text(5, 6, "JS", SMALL, BLUE)
    c.line(5, 14, 12, 14, GREY)


def draw_images(c):
    c.box(1, 3, 16, 14, SKY, INK)
    c.disc(12, 6.5, 1.8, YELLOW)
    c.polygon([(2, 14), (7, 7), (11, 14)], GREEN)
    c.polygon([(7, 14), (11, 9), (16, 14)], DARK_GREEN)
    c.frame(1, 3, 16, 14, INK)


def draw_animation(c):
    c.rect(2, 2, 15, 15, INK)
    for y in (3, 6, 9, 12):
        c.rect(3, y, 3, y + 1, WHITE)
        c.rect(14, y, 14, y + 1, WHITE)
    c.rect(5, 3, 12, 7, SKY)
    c.rect(5, 10, 12, 14, SKY)
    c.disc(8.5, 5, 1.5, ORANGE)
    c.disc(10.5, 12, 1.5, ORANGE)


def draw_sounds(c):
    c.rect(2, 6, 5, 11, INK)
    c.polygon([(5, 6), (10, 2), (10, 16), (5, 12)], INK)
    c.ring(9, 9, 5, BLUE, 1.2)
    c.ring(9, 9, 7.5, BLUE, 1.2)
    # Only the right halves of the waves.
    for y in range(18):
        for x in range(0, 11):
            if c.pixels[y][x] == BLUE:
                c.pixels[y][x] = c.background
    c.polygon([(5, 6), (10, 2), (10, 16), (5, 12)], INK)


def draw_bolt(c, colour=ORANGE):
    c.polygon([(10, 1), (4, 10), (8.5, 10), (6.5, 17), (14, 7), (9.5, 7), (12, 1)], colour)
    c.line(10, 1, 12, 1, DARK_RED)


def draw_flash(c):
    c.disc(8.5, 8.5, 8, RED)
    c.polygon([(10, 2), (5, 10), (8.5, 10), (7, 16), (13, 7), (9.5, 7), (11.5, 2)], WHITE)


def draw_java(c):
    c.polygon([(3, 7), (13, 7), (12, 15), (4, 15)], WHITE)
    c.frame(3, 7, 13, 7, INK)
    c.line(3, 7, 4, 15, INK)
    c.line(13, 7, 12, 15, INK)
    c.line(4, 15, 12, 15, INK)
    c.rect(4, 8, 12, 9, BROWN)
    c.ring(14, 10, 2.5, INK, 1.2)
    for x in (6, 9):
        c.line(x, 5, x + 1, 3, GREY)
        c.line(x + 1, 3, x, 1, GREY)
    c.line(2, 16, 14, 16, INK)


def draw_cookie(c, bite=True):
    c.disc(8.5, 8.5, 7.5, BROWN)
    c.ring(8.5, 8.5, 7.5, DARK_BROWN, 1.0)
    if bite:
        c.disc(15.5, 3, 3, c.background)
    for x, y in ((5, 6), (9, 4), (7, 11), (11, 9), (11, 13), (4, 10)):
        c.rect(x, y, x + 1, y + 1, DARK_BROWN)


def draw_activex(c):
    c.rect(2, 2, 15, 15, BLUE)
    c.frame(2, 2, 15, 15, INK)
    c.line(5, 5, 12, 12, WHITE, 2)
    c.line(12, 5, 5, 12, WHITE, 2)


def draw_marquee(c):
    c.box(1, 4, 16, 13, YELLOW, INK)
    c.text(3, 6, "AB", SMALL, INK)
    c.line(12, 8.5, 15, 8.5, RED)
    c.line(12, 8.5, 13.5, 7, RED)
    c.line(12, 8.5, 13.5, 10, RED)


def draw_timer(c):
    c.disc(8.5, 9.5, 7, WHITE)
    c.ring(8.5, 9.5, 7, INK, 1.3)
    c.rect(7, 0, 10, 1, INK)
    c.line(8.5, 9.5, 8.5, 4.5, INK)
    c.line(8.5, 9.5, 12, 11, RED)


def draw_mouse(c):
    c.polygon([(3, 1), (3, 15), (6.5, 11.5), (9, 17), (11, 16), (8.5, 10.5), (13, 10.5)], WHITE)
    pts = [(3, 1), (3, 15), (6.5, 11.5), (9, 17), (11, 16), (8.5, 10.5), (13, 10.5), (3, 1)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, INK)
    c.line(13, 2, 16, 2, ORANGE)
    c.line(14, 5, 17, 6, ORANGE)


def draw_warning(c):
    c.polygon([(8.5, 1), (17, 16), (0, 16)], YELLOW)
    pts = [(8.5, 1), (17, 16), (0, 16), (8.5, 1)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, INK)
    c.text(8, 6, "!", SMALL, INK)


def draw_window(c, body=WHITE):
    c.box(1, 3, 16, 15, body, INK)
    c.rect(2, 4, 15, 6, BLUE)
    c.rect(13, 4, 14, 5, WHITE)


def draw_popup_allowed(c):
    draw_window(c)
    c.line(4, 10, 7, 13, GREEN, 2)
    c.line(7, 13, 13, 7, GREEN, 2)


def draw_popup_blocked(c):
    draw_window(c)
    c.line(5, 8, 12, 14, RED, 2)
    c.line(12, 8, 5, 14, RED, 2)


def draw_popup_ask(c):
    draw_window(c)
    c.text(7, 8, "?", SMALL, BLUE)


def draw_refresh(c):
    c.ring(8.5, 8.5, 6.5, GREEN, 2.0)
    for y in range(18):
        for x in range(18):
            if c.pixels[y][x] == GREEN and ((x < 9 and y < 7) or (x > 8 and y > 10)):
                c.pixels[y][x] = c.background
    c.polygon([(9, 0), (13, 2.5), (9, 5)], GREEN)
    c.polygon([(8, 12), (4, 14.5), (8, 17)], GREEN)


def draw_resize(c):
    c.box(1, 1, 16, 16, WHITE, INK)
    c.rect(2, 2, 15, 3, BLUE)
    c.line(5, 6, 13, 14, INK)
    c.polygon([(4.5, 5.5), (8.5, 5.5), (4.5, 9.5)], INK)
    c.polygon([(13.5, 14.5), (9.5, 14.5), (13.5, 10.5)], INK)


def draw_trash(c):
    c.rect(3, 3, 14, 4, GREY)
    c.rect(7, 1, 10, 2, GREY)
    c.polygon([(4, 5), (14, 5), (13, 17), (5, 17)], LIGHT_GREY)
    for x in (6, 9, 12):
        c.line(x - 0.3 if x < 9 else x, 7, x - 0.3 if x < 9 else x, 15, GREY)
    c.frame(3, 3, 14, 4, INK)


def draw_manage_cookies(c):
    draw_cookie(c, bite=False)
    c.ring(12, 12, 3.5, INK, 1.4)
    c.disc(12, 12, 2.2, LIGHT_BLUE)
    c.line(14.5, 14.5, 17, 17, INK, 2)


def draw_favorites(c):
    c.rect(1, 3, 7, 5, ORANGE)
    c.rect(1, 5, 16, 15, YELLOW)
    c.frame(1, 5, 16, 15, DARK_BROWN)
    c.polygon([(8.5, 6.5), (9.8, 9.3), (12.8, 9.5), (10.5, 11.4), (11.3, 14.3), (8.5, 12.7), (5.7, 14.3),
               (6.5, 11.4), (4.2, 9.5), (7.2, 9.3)], RED)


def draw_view_source(c):
    c.box(2, 1, 15, 16, PAPER, INK)
    c.text(3, 6, "</>", SMALL, PURPLE)


def draw_trusted(c):
    c.disc(8, 8, 7, SKY)
    c.ring(8, 8, 7, BLUE, 1.0)
    c.line(1, 8, 15, 8, BLUE)
    c.line(8, 1, 8, 15, BLUE)
    c.ring(8, 8, 4, BLUE, 1.0)
    c.disc(13, 13, 4.5, GREEN)
    c.line(11, 13, 12.5, 14.5, WHITE)
    c.line(12.5, 14.5, 15, 11.5, WHITE)


def draw_stop_animations(c):
    draw_animation(c)
    c.rect(8, 8, 17, 17, RED)
    c.frame(8, 8, 17, 17, DARK_RED)
    c.rect(11, 11, 14, 14, WHITE)


def draw_play_flash(c):
    draw_flash(c)
    c.disc(13, 13, 4.5, GREEN)
    c.polygon([(11.5, 10.5), (16, 13), (11.5, 15.5)], WHITE)


def shield_picture(icon_pixel, fill):
    """The product's shield at 16 pixels, its body in the given colour."""
    def draw(c):
        for y in range(16):
            for x in range(16):
                pixel = icon_pixel(x, y, 16)
                if pixel is None:
                    continue
                if pixel == (0x1F, 0x4E, 0xA8):
                    pixel = fill
                c.put(x + 1, y + 1, pixel)
    return draw


def faded(colour):
    r, g, b = colour
    grey = (r * 30 + g * 59 + b * 11) // 100
    return tuple((grey * 3 + 0xE0) // 4 for _ in range(3))


def switched_off(draw):
    """The picture faded, under a red bar from top left to bottom right."""
    def off(c):
        draw(c)
        for y in range(c.height):
            for x in range(c.width):
                if c.pixels[y][x] != c.background:
                    c.pixels[y][x] = faded(c.pixels[y][x])
        c.line(2, 2, 15, 15, WHITE, 4)
        c.line(2, 2, 15, 15, RED, 2)
    return off


def button_pictures(icon_pixel):
    by_index = {
        0: switched_off(draw_scripts), 1: draw_scripts,
        2: switched_off(draw_images), 3: draw_images,
        4: switched_off(draw_animation), 5: draw_animation,
        6: switched_off(draw_sounds), 7: draw_sounds,
        8: switched_off(draw_flash), 9: draw_flash,
        10: draw_trash, 11: draw_manage_cookies, 12: draw_favorites,
        13: switched_off(draw_java), 14: draw_java,
        15: draw_cookie, 16: switched_off(draw_cookie),
        17: lambda c: (draw_cookie(c), c.disc(13, 13, 4.5, BLUE), c.text(11, 10, "?", SMALL, WHITE)),
        18: switched_off(draw_activex), 19: draw_activex,
        20: switched_off(draw_marquee), 21: draw_marquee,
        22: switched_off(draw_timer), 23: draw_timer,
        24: switched_off(draw_mouse), 25: draw_mouse,
        26: draw_view_source,
        27: shield_picture(icon_pixel, GREEN),
        28: shield_picture(icon_pixel, ORANGE),
        29: shield_picture(icon_pixel, RED),
        30: switched_off(draw_warning), 31: draw_warning,
        32: switched_off(draw_window), 33: draw_window,
        34: draw_trusted,
        35: switched_off(draw_resize), 36: draw_resize,
        37: draw_popup_blocked, 38: draw_popup_allowed, 39: draw_popup_ask,
        40: switched_off(draw_refresh), 41: draw_refresh,
        42: draw_stop_animations, 43: draw_play_flash,
    }
    strip = Canvas(18 * 44, 18, MAGENTA)
    for index, draw in by_index.items():
        picture = Canvas(18, 18, MAGENTA)
        draw(picture)
        strip.paste(picture, index * 18, 0)
    return strip


def menu_button(icon_pixel, glyphs, width, background, with_text):
    """Three pictures: 0 a popup was held back, 1 normal, 2 switched off."""
    strip = Canvas(width * 3, 19, background)
    for state in range(3):
        picture = Canvas(width, 19, background)
        for y in range(16):
            for x in range(16):
                pixel = icon_pixel(x, y, 16)
                if pixel is not None:
                    picture.put(x + 1, y + 1, faded(pixel) if state == 2 else pixel)
        if state == 0:
            # A small orange badge: something was just held back.
            picture.disc(13.5, 13.5, 3.6, ORANGE)
            picture.ring(13.5, 13.5, 3.6, DARK_RED, 1.0)
            picture.text(13, 11, "!", SMALL, WHITE)
        x = 19
        if with_text:
            colour = GREY if state == 2 else INK
            x = picture.text(20, 6, "AdWarden", glyphs, colour) + 2
        # The drop-down arrow.
        arrow = GREY if state == 2 else INK
        picture.polygon([(x, 8), (x + 5, 8), (x + 2.5, 11)], arrow)
        strip.paste(picture, state * width, 0)
    return strip


def chevron():
    c = Canvas(7, 16, MAGENTA)
    for x0 in (0, 3):
        c.line(x0, 5, x0 + 2, 7.5, INK)
        c.line(x0 + 2, 7.5, x0, 10, INK)
    return c


def level_picture():
    """Three rising bars on a baseline: one step of the irritation-level slider."""
    c = Canvas(15, 15, MAGENTA)
    for i, colour in enumerate((GREEN, YELLOW, ORANGE)):
        x0 = 2 + i * 4
        top = 9 - i * 3
        c.box(x0, top, x0 + 2, 12, colour, INK)
    c.line(1, 13, 13, 13, INK)
    return c


def drop_arrow(pointing_right):
    c = Canvas(6, 9, MAGENTA)
    if pointing_right:
        c.polygon([(0, 0), (6, 4.5), (0, 9)], INK)
    else:
        c.polygon([(6, 0), (0, 4.5), (6, 9)], INK)
    return c


def write_all(folder, icon_pixel, glyphs):
    button_pictures(icon_pixel).write_bmp(os.path.join(folder, "toolbar.bmp"))
    menu_button(icon_pixel, glyphs, 85, MENU_MAGENTA, True).write_bmp(os.path.join(folder, "menu_text.bmp"))
    menu_button(icon_pixel, glyphs, 23, MAGENTA, False).write_bmp(os.path.join(folder, "menu.bmp"))
    chevron().write_bmp(os.path.join(folder, "chevron.bmp"))
    level_picture().write_bmp(os.path.join(folder, "levels.bmp"))
    drop_arrow(True).write_bmp(os.path.join(folder, "drop_left.bmp"))
    drop_arrow(False).write_bmp(os.path.join(folder, "drop_right.bmp"))
