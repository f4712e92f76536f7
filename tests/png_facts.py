#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads a PNG with nothing but zlib and struct, apart from the writer's libpng, and prints what
the command-line test checks, one fact a line:

    png_facts.py FILE [X,Y ...]     (FILE '-' reads standard input)

    header WIDTH HEIGHT BIT_DEPTH COLOUR_TYPE INTERLACE
    pHYs X_PER_UNIT Y_PER_UNIT UNIT
    tEXt KEYWORD=TEXT               (iTXt likewise, its text decoded as UTF-8)
    pixel X,Y R G B                 for each X,Y asked for (8-bit RGB pictures only)

A broken file (bad signature, chunk CRC, data after IEND, wrong amount of image data) is
reported on standard error with exit status 1.
"""
import struct
import sys
import zlib


def fail(message):
    sys.stderr.write("png_facts: %s\n" % message)
    sys.exit(1)


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG signature")
    pos = 8
    while pos < len(data):
        if pos + 12 > len(data):
            fail("truncated chunk at byte %d" % pos)
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail("bad CRC in %s" % kind.decode("latin-1"))
        pos += 12 + length
        yield kind.decode("latin-1"), body
        if kind == b"IEND":
            if pos != len(data):
                fail("%d bytes after IEND" % (len(data) - pos))
            return
    fail("no IEND")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        fail("%d bytes of image data for %dx%d" % (len(raw), width, height))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]) & 255
        rows.append(row)
        previous = row
    return rows


def main():
    data = sys.stdin.buffer.read() if sys.argv[1] == "-" else open(sys.argv[1], "rb").read()
    idat = b""
    for kind, body in chunks(data):
        if kind == "IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            print("header", width, height, depth, colour, interlace)
        elif kind == "pHYs":
            print("pHYs %d %d %d" % struct.unpack(">IIB", body))
        elif kind == "tEXt":
            keyword, text = body.split(b"\0", 1)
            print("tEXt %s=%s" % (keyword.decode("latin-1"), text.decode("latin-1")))
        elif kind == "iTXt":
            keyword, rest = body.split(b"\0", 1)
            _language, _translated, text = rest[2:].split(b"\0", 2)
            print("iTXt %s=%s" % (keyword.decode("latin-1"), text.decode("utf-8")))
        elif kind == "IDAT":
            idat += body
    if len(sys.argv) > 2:
        if (depth, colour, interlace) != (8, 2, 0):
            fail("pixels are read only from 8-bit RGB pictures without interlacing")
        rows = unfilter(zlib.decompress(idat), width, height, 3)
        for point in sys.argv[2:]:
            x, y = (int(v) for v in point.split(","))
            print("pixel %d,%d %d %d %d" % ((x, y) + tuple(rows[y][3 * x:3 * x + 3])))


main()
