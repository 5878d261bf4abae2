#!/usr/bin/env python3
"""Draws resources/waveTiles.png: one small oscilloscope picture for each of the synthesizer's
4096 wavetable waves, as tiles of 48 x 48 pixels, 64 tiles a row, in an 8-bit greyscale PNG of
3072 x 3072 pixels. Wave t lies at x = (t mod 64) * 48, y = (t div 64) * 48.

The bottom row of each tile carries the tile's own number, bit 0 leftmost, as faint dots (a
set bit is grey level 24), so that a test can tell which tile a picture shows.

The waves are grouped as on the synthesizer (the counts per group below); within a group the
drawings morph from the group's first wave to its last, so stepping through a group shows a
sweep. The shapes are our own drawings, not the synthesizer's sample data.

Run from the repository root to draw it again. Needs nothing beyond Python's standard library."""

import math
import struct
import zlib

TILE = 48
TILES_PER_ROW = 64
SIZE = TILE * TILES_PER_ROW
MARGIN = 4                  # free pixels above and below the trace
HARMONICS = 16

BACKGROUND = 0
AXIS = 48                   # the faint zero line
TRACE = 255
MARK = 24                   # the faint tile number along the bottom row
MARK_BITS = 12

WAVE_COUNTS = [100] * 19 + [
    111, 38, 26, 14, 40, 73, 10, 32, 19, 6, 25, 33, 69, 45, 70, 22, 128, 27, 73, 16, 122, 42,
    44, 50, 104, 85, 13, 128, 30, 44, 30, 9, 26, 36, 26, 26, 26, 8, 50, 8, 16, 12, 48, 7, 100,
    17, 4, 22, 8, 25, 128, 11, 14]

assert len(WAVE_COUNTS) == 72 and sum(WAVE_COUNTS) == 4096


def spectrum(kind, position, seed):
    """Harmonic amplitudes 1..HARMONICS for a wave family at a morph position from 0 to 1."""
    amplitudes = []
    for k in range(1, HARMONICS + 1):
        if kind == 0:      # sine opening into a sawtooth
            a = 1.0 if k == 1 else position / k
        elif kind == 1:    # odd harmonics: towards a square
            a = (1.0 / k if k % 2 else 0.0) * (1.0 if k == 1 else position)
        elif kind == 2:    # pulse of narrowing width
            width = 0.5 - 0.45 * position
            a = math.sin(math.pi * k * width) / k
        elif kind == 3:    # formant sweeping up through the harmonics
            centre = 1.0 + position * (HARMONICS - 1)
            a = math.exp(-((k - centre) ** 2) / 3.0)
        elif kind == 4:    # triangle folding brighter
            a = (1.0 / (k * k) if k % 2 else 0.0) * (1.0 + 6.0 * position * (k > 1))
        else:              # fixed random spectra, one per wave
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            a = (seed / 0x7FFFFFFF) / math.sqrt(k)
        amplitudes.append(a)
    return amplitudes


def wave_samples(group, number):
    count = WAVE_COUNTS[group]
    position = number / (count - 1) if count > 1 else 0.0
    kind = group % 6
    seed = group * 4099 + number * 7919 + 1
    amplitudes = spectrum(kind, position, seed)
    phases = [0.0 if kind != 5 else (k * 0.7 + number) for k in range(HARMONICS)]

    samples = []
    for x in range(TILE):
        angle = 2.0 * math.pi * x / TILE
        samples.append(sum(a * math.sin((k + 1) * angle + p)
                           for k, (a, p) in enumerate(zip(amplitudes, phases)) if a))

    peak = max(abs(s) for s in samples) or 1.0
    return [s / peak for s in samples]


def draw_tile(pixels, tile, samples):
    left = (tile % TILES_PER_ROW) * TILE
    top = (tile // TILES_PER_ROW) * TILE
    middle = TILE // 2
    half = middle - MARGIN

    for x in range(TILE):
        pixels[(top + middle) * SIZE + left + x] = AXIS

    for bit in range(MARK_BITS):
        if tile >> bit & 1:
            pixels[(top + TILE - 1) * SIZE + left + bit] = MARK

    previous = None
    for x, s in enumerate(samples):
        y = middle - int(round(s * half))
        low, high = (y, y) if previous is None else (min(y, previous), max(y, previous))
        for row in range(low, high + 1):
            pixels[(top + row) * SIZE + left + x] = TRACE
        previous = y


def draw():
    pixels = bytearray([BACKGROUND]) * (SIZE * SIZE)
    tile = 0
    for group, count in enumerate(WAVE_COUNTS):
        for number in range(count):
            draw_tile(pixels, tile, wave_samples(group, number))
            tile += 1
    return pixels


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(pixels[row * SIZE:(row + 1) * SIZE]) for row in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open("resources/waveTiles.png", "wb") as out:
        out.write(png(draw()))
