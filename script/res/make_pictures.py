#!/usr/bin/env python3
"""Draws the icon and the tool-bar pictures that the templates copy into a new project's res folder.

Run it from anywhere: it rewrites every .ico and .bmp next to itself. The pictures are our own
drawings in the 16-colour palette: a 32 x 32 application icon and 20 x 20 button pictures, each
button a few strokes on the button face colour.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

# The 16-colour palette as (blue, green, red); the index is the pixel value.
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


def canvas(size, fill):
    return [[fill] * size for _ in range(size)]


def rect(pixels, x0, y0, x1, y1, colour, outline=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            pixels[y][x] = outline if (edge and outline is not None) else colour


def line(pixels, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        pixels[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def packed_rows(pixels):
    """4-bit rows, bottom row first, each padded to a multiple of four bytes."""
    rows = b""
    for row in reversed(pixels):
        data = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        rows += data + b"\0" * (-len(data) % 4)
    return rows


def info_header(width, height):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, 0, 0, 0, 16, 0)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for b, g, r in PALETTE)


def bmp(pixels):
    size = len(pixels)
    body = info_header(size, size) + palette_bytes() + packed_rows(pixels)
    offset = 14 + 40 + 16 * 4
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, offset) + body


def ico(pixels):
    size = len(pixels)
    mask_row = b"\0" * ((size + 31) // 32 * 4)   # every pixel opaque
    image = info_header(size, size * 2) + palette_bytes() + packed_rows(pixels) + mask_row * size
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def app_icon():
    p = canvas(32, TEAL)
    rect(p, 3, 5, 28, 26, WHITE, BLACK)          # a window
    rect(p, 4, 6, 27, 9, NAVY)                   # its caption
    rect(p, 7, 13, 24, 14, GREY)
    rect(p, 7, 17, 20, 18, GREY)
    rect(p, 7, 21, 22, 22, GREY)
    return p


def button(draw):
    p = canvas(20, SILVER)
    draw(p)
    return p


def page(p, x0=5, y0=2):
    rect(p, x0, y0, x0 + 10, y0 + 15, WHITE, BLACK)


BUTTONS = {
    "filenew": lambda p: (page(p), line(p, 13, 3, 15, 5, BLACK)),
    "fileopen": lambda p: (rect(p, 2, 6, 17, 16, YELLOW, BLACK), rect(p, 2, 4, 8, 6, YELLOW, BLACK)),
    "filesave": lambda p: (rect(p, 3, 3, 16, 16, NAVY, BLACK), rect(p, 6, 4, 13, 8, WHITE),
                           rect(p, 6, 12, 13, 16, GREY)),
    "editcut": lambda p: (line(p, 6, 3, 12, 12, BLACK), line(p, 13, 3, 7, 12, BLACK),
                          rect(p, 4, 13, 7, 16, RED, BLACK), rect(p, 12, 13, 15, 16, RED, BLACK)),
    "editcopy": lambda p: (page(p, 3, 2), rect(p, 8, 5, 16, 17, WHITE, BLACK)),
    "editpaste": lambda p: (rect(p, 3, 4, 14, 17, OLIVE, BLACK), rect(p, 7, 2, 10, 5, GREY, BLACK),
                            rect(p, 9, 8, 17, 17, WHITE, BLACK)),
    "fileprint": lambda p: (rect(p, 2, 9, 17, 15, SILVER, BLACK), rect(p, 5, 3, 14, 9, WHITE, BLACK),
                            rect(p, 5, 15, 14, 17, WHITE, BLACK)),
    "helpcont": lambda p: (rect(p, 4, 2, 15, 17, BLUE, BLACK), rect(p, 8, 5, 11, 6, YELLOW),
                           rect(p, 9, 8, 10, 14, YELLOW)),
    "helpabout": lambda p: (rect(p, 3, 3, 16, 16, AQUA, BLACK), rect(p, 9, 5, 10, 6, NAVY),
                            rect(p, 9, 8, 10, 14, NAVY)),
    "appexit": lambda p: (rect(p, 6, 2, 15, 17, MAROON, BLACK), line(p, 2, 10, 10, 10, BLACK),
                          line(p, 2, 10, 5, 7, BLACK), line(p, 2, 10, 5, 13, BLACK)),
}


def main():
    (HERE / "app.ico").write_bytes(ico(app_icon()))
    for name, draw in BUTTONS.items():
        (HERE / f"{name}.bmp").write_bytes(bmp(button(draw)))


if __name__ == "__main__":
    main()
