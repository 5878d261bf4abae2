#!/usr/bin/env python3
"""Draws resources/VorselVA.png: the word VORSEL in white block lettering on a transparent
ground, 95 x 36 pixels, 8-bit RGBA. Run from the repository root to draw it again."""

import struct
import zlib

WIDTH, HEIGHT = 95, 36

# 5 x 7 glyphs, one string per row, '#' for a lit cell.
GLYPHS = {
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
}

TEXT = "VORSEL"
CELL_X, CELL_Y = 2, 4   # pixels of one glyph cell
GAP = 1           # cells between letters


def draw():
    pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
    text_width = (len(TEXT) * (5 + GAP) - GAP) * CELL_X
    left = (WIDTH - text_width) // 2
    top = (HEIGHT - 7 * CELL_Y) // 2
    for index, letter in enumerate(TEXT):
        for row, line in enumerate(GLYPHS[letter]):
            for column, cell in enumerate(line):
                if cell != "#":
                    continue
                x0 = left + (index * (5 + GAP) + column) * CELL_X
                y0 = top + row * CELL_Y
                for y in range(y0, y0 + CELL_Y):
                    for x in range(x0, x0 + CELL_X):
                        pixels[y][x] = (255, 255, 255, 255)
    return pixels


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open("resources/VorselVA.png", "wb") as out:
        out.write(png(draw()))
