#!/usr/bin/env python3
"""Draws the five voice-structure pictures of the patch page into resources/: block diagrams
of the signal path of each voice mode (sources, filters, amplifier, joined by lines), light
strokes on a transparent ground; 480 x 128 pixels, 8-bit RGBA each.

Run from the repository root to draw them again. Needs nothing beyond Python's standard library."""

import struct
import zlib

WIDTH, HEIGHT = 480, 128

BOX = (210, 225, 240, 255)      # outline of a block
FILL = (70, 130, 180, 150)      # inside of a block
SAW = (255, 200, 90, 255)       # the sawtooth mark of a hypersaw oscillator
WAVE = (150, 230, 160, 255)     # the wave mark of a wavetable source
LINE = (230, 230, 230, 255)     # signal path


class Canvas:
    def __init__(self):
        self.pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]

    def put(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = colour

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def line(self, x0, y0, x1, y1, colour, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - width // 2, y - width // 2, width, width, colour)

    def block(self, x, y, w, h):
        self.rect(x, y, w, h, FILL)
        self.rect(x, y, w, 2, BOX)
        self.rect(x, y + h - 2, w, 2, BOX)
        self.rect(x, y, 2, h, BOX)
        self.rect(x + w - 2, y, 2, h, BOX)

    def saw_mark(self, x, y, w, h):
        """One sawtooth period inside a block."""
        self.line(x + 4, y + h - 5, x + w - 5, y + 4, SAW)
        self.line(x + w - 5, y + 4, x + w - 5, y + h - 5, SAW)

    def wave_mark(self, x, y, w, h):
        """A stepped wave inside a block, standing for a wavetable."""
        levels = [0.7, 0.3, 0.5, 0.2, 0.8, 0.4]
        step = (w - 10) / len(levels)
        previous = None
        for i, level in enumerate(levels):
            yy = round(y + 4 + level * (h - 10))
            x0, x1 = round(x + 5 + i * step), round(x + 5 + (i + 1) * step)
            self.line(x0, yy, x1, yy, WAVE)
            if previous is not None:
                self.line(x0, previous, x0, yy, WAVE)
            previous = yy

    def filter_mark(self, x, y, w, h):
        """A low-pass curve inside a block."""
        mid = y + h // 3
        self.line(x + 5, mid, x + w // 2, mid, WAVE)
        self.line(x + w // 2, mid, x + w - 6, y + h - 6, WAVE)

    def amp_mark(self, x, y, w, h):
        """A triangle pointing right: the amplifier."""
        self.line(x + 6, y + 6, x + w - 6, y + h // 2, LINE)
        self.line(x + w - 6, y + h // 2, x + 6, y + h - 6, LINE)
        self.line(x + 6, y + 6, x + 6, y + h - 6, LINE)


def path(canvas, rows, sources, saws, filters_per_row):
    """One voice path per row: sources (several small hypersaw blocks or one wavetable block),
    then the filters, all rows joining at one amplifier."""
    amp_x, amp_w, amp_h = 400, 56, 48
    amp_y = HEIGHT // 2 - amp_h // 2
    canvas.block(amp_x, amp_y, amp_w, amp_h)
    canvas.amp_mark(amp_x, amp_y, amp_w, amp_h)
    canvas.line(amp_x + amp_w, HEIGHT // 2, WIDTH - 4, HEIGHT // 2, LINE)

    row_h = HEIGHT // rows
    for row in range(rows):
        centre = row * row_h + row_h // 2
        if saws:
            size = 22 if rows == 1 else 16
            for i in range(sources):
                col, line = i % 3, i // 3
                x = 16 + col * (size + 6)
                y = centre - size - 3 + line * (size + 6)
                canvas.block(x, y, size, size)
                canvas.saw_mark(x, y, size, size)
            source_right = 16 + 3 * (size + 6) - 6
        else:
            h = 44 if rows == 1 else 36
            canvas.block(16, centre - h // 2, 110, h)
            canvas.wave_mark(16, centre - h // 2, 110, h)
            source_right = 126

        fh = 36 if filters_per_row == 1 and rows == 1 else 28
        filter_x, filter_w = 220, 96
        if filters_per_row == 1:
            ys = [centre]
        else:
            ys = [centre - row_h // 4 - 4, centre + row_h // 4 + 4]
        for fy in ys:
            canvas.line(source_right, centre, 180, centre, LINE)
            canvas.line(180, centre, 180, fy, LINE)
            canvas.line(180, fy, filter_x, fy, LINE)
            canvas.block(filter_x, fy - fh // 2, filter_w, fh)
            canvas.filter_mark(filter_x, fy - fh // 2, filter_w, fh)
            canvas.line(filter_x + filter_w, fy, 360, fy, LINE)
            canvas.line(360, fy, 360, HEIGHT // 2, LINE)
        canvas.line(360, HEIGHT // 2, amp_x, HEIGHT // 2, LINE)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


MODES = {
    # name: rows (voice paths), sources per row, hypersaw, filters per row
    "ModeSpriteSingleModeWave": (1, 1, False, 1),
    "ModeSpriteDualModeWave": (2, 1, False, 1),
    "ModeSpriteDualFilters": (1, 1, False, 2),
    "ModeSpriteSingleHypersaw": (1, 6, True, 1),
    "ModeSpriteDualHypersaw": (2, 6, True, 1),
}

if __name__ == "__main__":
    for name, (rows, sources, saws, filters) in MODES.items():
        canvas = Canvas()
        path(canvas, rows, sources, saws, filters)
        with open(f"resources/{name}.png", "wb") as out:
            out.write(png(canvas.pixels))
