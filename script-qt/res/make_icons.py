#!/usr/bin/env python3
"""Draws the pictures the Qt Widgets set copies into a new project's res folder.

Run it from anywhere: it rewrites every picture next to itself. The program's icon (a window
with a magic wand) is drawn at 32 and 48 pixels and written once more as SVG for the desktop's
scalable icons; the tool-bar pictures are 16 x 16 and stand in where no icon theme has them.
Every shape is given in a 32-unit square and scaled, so the sizes agree.
"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

NAVY = (0, 0, 128, 255)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
SILVER = (192, 192, 192, 255)
GREY = (128, 128, 128, 255)
YELLOW = (255, 215, 0, 255)
RED = (200, 0, 0, 255)
BLUE = (40, 90, 200, 255)

# The icon: (kind, colour, coordinates in 32 units).
ICON = [
    ("rect", BLACK, (2, 5, 26, 27)),
    ("rect", WHITE, (3, 10, 25, 26)),
    ("rect", NAVY, (3, 6, 25, 9)),
    ("rect", SILVER, (21, 7, 24, 8)),
    ("rect", GREY, (5, 13, 18, 14)),
    ("rect", GREY, (5, 17, 15, 18)),
    ("rect", GREY, (5, 21, 17, 22)),
    ("line", BLACK, (15, 29, 27, 9, 2)),
    ("line", YELLOW, (27, 2, 27, 6, 1)),
    ("line", YELLOW, (25, 4, 29, 4, 1)),
    ("line", YELLOW, (29, 8, 31, 8, 1)),
]

# Tool-bar pictures, in 32 units as well.
PICTURES = {
    "edit-cut": [
        ("line", BLACK, (9, 4, 21, 20, 2)),
        ("line", BLACK, (23, 4, 11, 20, 2)),
        ("ring", RED, (9, 24, 5, 2)),
        ("ring", RED, (23, 24, 5, 2)),
    ],
    "edit-copy": [
        ("rect", BLACK, (3, 3, 19, 23)),
        ("rect", WHITE, (5, 5, 17, 21)),
        ("rect", BLACK, (12, 9, 28, 29)),
        ("rect", WHITE, (14, 11, 26, 27)),
        ("rect", GREY, (16, 15, 24, 16)),
        ("rect", GREY, (16, 20, 24, 21)),
    ],
    "edit-paste": [
        ("rect", BLACK, (5, 5, 27, 30)),
        ("rect", (170, 120, 60, 255), (7, 7, 25, 28)),
        ("rect", GREY, (11, 2, 21, 8)),
        ("rect", WHITE, (11, 12, 24, 27)),
        ("rect", GREY, (13, 16, 22, 17)),
        ("rect", GREY, (13, 21, 22, 22)),
    ],
    "document-print": [
        ("rect", WHITE, (9, 2, 23, 13)),
        ("rect", BLACK, (3, 12, 29, 24)),
        ("rect", SILVER, (5, 14, 27, 22)),
        ("rect", WHITE, (9, 20, 23, 30)),
        ("rect", GREY, (11, 24, 21, 25)),
    ],
    "mail-send": [
        ("rect", BLACK, (2, 7, 30, 25)),
        ("rect", WHITE, (4, 9, 28, 23)),
        ("line", BLUE, (4, 9, 16, 18, 2)),
        ("line", BLUE, (28, 9, 16, 18, 2)),
    ],
}


def draw(shapes, size):
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    scale = size / 32

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = colour

    for kind, colour, c in shapes:
        if kind == "rect":
            x0, y0, x1, y1 = (round(v * scale) for v in c)
            for y in range(y0, max(y0, y1 - 1) + 1):
                for x in range(x0, max(x0, x1 - 1) + 1):
                    put(x, y, colour)
        elif kind == "line":
            x0, y0, x1, y1, width = c
            steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * scale * 2)
            half = max(0, round(width * scale / 2) - 1)
            for i in range(steps + 1):
                x = round((x0 + (x1 - x0) * i / steps) * scale)
                y = round((y0 + (y1 - y0) * i / steps) * scale)
                for dy in range(-half, half + 1):
                    for dx in range(-half, half + 1):
                        put(x + dx, y + dy, colour)
        elif kind == "ring":
            cx, cy, r, width = c
            for y in range(size):
                for x in range(size):
                    d = (((x + 0.5) / scale - cx) ** 2 + ((y + 0.5) / scale - cy) ** 2) ** 0.5
                    if r - width <= d <= r:
                        put(x, y, colour)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg(shapes):
    def rgb(colour):
        return "#%02x%02x%02x" % colour[:3]

    parts = []
    for kind, colour, c in shapes:
        if kind == "rect":
            x0, y0, x1, y1 = c
            parts.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{rgb(colour)}"/>')
        elif kind == "line":
            x0, y0, x1, y1, width = c
            parts.append(f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{rgb(colour)}" '
                         f'stroke-width="{width}" stroke-linecap="round"/>')
    body = "\n  ".join(parts)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f"  {body}\n</svg>\n")


def main():
    (HERE / "app.png").write_bytes(png(draw(ICON, 32)))
    (HERE / "app48.png").write_bytes(png(draw(ICON, 48)))
    (HERE / "app.svg").write_text(svg(ICON))
    for name, shapes in PICTURES.items():
        (HERE / f"{name}.png").write_bytes(png(draw(shapes, 16)))


if __name__ == "__main__":
    main()
