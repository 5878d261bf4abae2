#!/usr/bin/env python3
"""Draws resources/VorselVA.png: the word VORSEL in white, smoothly edged stroke lettering
over a thin rule, on a transparent ground; 95 x 36 pixels, 8-bit RGBA.

Run from the repository root to draw it again. Needs nothing beyond Python's standard library."""

import math
import struct
import zlib

WIDTH, HEIGHT = 95, 36
SAMPLES = 6                 # sub-pixel samples per pixel along each axis, for smooth edges

STROKE = 3.0                # pen width in pixels
LETTER_W, LETTER_H = 11.0, 19.0
GAP = 3.6
TOP = 5.5
RULE_Y, RULE_H = 29.0, 1.4  # the thin rule under the lettering


def arc(cx, cy, rx, ry, start_deg, end_deg, steps=24):
    """Points along an elliptic arc; angles in degrees, 0 = right, 90 = down."""
    return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


def glyph(letter, w, h):
    """Each glyph is a list of polylines in a w x h box, lines on the pen's centre."""
    if letter == "V":
        return [[(0, 0), (w / 2, h), (w, 0)]]
    if letter == "O":
        return [arc(w / 2, h / 2, w / 2, h / 2, 0, 360, 48)]
    if letter == "R":
        bowl = [(0, 0), (w * 0.55, 0)] + arc(w * 0.55, h * 0.26, w * 0.42, h * 0.26, -90, 90) + [(0, h * 0.52)]
        return [[(0, h), (0, 0)], bowl, [(w * 0.5, h * 0.52), (w, h)]]
    if letter == "S":
        top = arc(w / 2, h / 4, w / 2, h / 4, -20, -270, 30)
        bottom = arc(w / 2, h * 3 / 4, w / 2, h / 4, -90, 160, 30)
        return [top + bottom]
    if letter == "E":
        return [[(w, 0), (0, 0), (0, h), (w, h)], [(0, h / 2), (w * 0.8, h / 2)]]
    if letter == "L":
        return [[(0, 0), (0, h), (w, h)]]
    raise ValueError(letter)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


def draw():
    text = "VORSEL"
    half = STROKE / 2
    text_width = len(text) * LETTER_W + (len(text) - 1) * GAP
    left = (WIDTH - text_width) / 2

    segments = []
    for index, letter in enumerate(text):
        x0 = left + index * (LETTER_W + GAP)
        for line in glyph(letter, LETTER_W, LETTER_H):
            points = [(x0 + x, TOP + y) for x, y in line]
            segments += [(a[0], a[1], b[0], b[1]) for a, b in zip(points, points[1:])]

    rule = (left - half, RULE_Y, left + text_width + half, RULE_Y + RULE_H)

    alpha = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        near = [s for s in segments if min(s[1], s[3]) - half - 1 <= y <= max(s[1], s[3]) + half + 1]
        for x in range(WIDTH):
            candidates = [s for s in near if min(s[0], s[2]) - half - 1 <= x <= max(s[0], s[2]) + half + 1]
            hits = 0
            for sy in range(SAMPLES):
                py = y + (sy + 0.5) / SAMPLES
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    if rule[0] <= px <= rule[2] and rule[1] <= py <= rule[3]:
                        hits += 1
                    elif any(segment_distance(px, py, *s) <= half for s in candidates):
                        hits += 1
            alpha[y][x] = round(255 * hits / (SAMPLES * SAMPLES))
    return [[(255, 255, 255, a) if a else (0, 0, 0, 0) for a in row] for row in alpha]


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
