#!/usr/bin/python3
"""Compares the pixels of two 8-bit RGB or RGBA PNG files: exit 0 when equal.

Usage: png_pixels.py A.png B.png
Decodes each file itself (zlib and the five row filters), so that two files
that encode the same pixels differently still compare equal.
"""
import struct
import sys
import zlib


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f"{path}: not an 8-bit RGB or RGBA picture")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, b"".join(rows)


def main():
    a, b = decode(sys.argv[1]), decode(sys.argv[2])
    if a[:3] != b[:3]:
        sys.exit(f"the pictures differ in size or channels: {a[:3]} and {b[:3]}")
    differing = sum(1 for i in range(0, len(a[3]), a[2]) if a[3][i:i + a[2]] != b[3][i:i + b[2]])
    if differing:
        sys.exit(f"{differing} of {a[0] * a[1]} pixels differ")
    print(f"{a[0]}x{a[1]}: every pixel equal")


if __name__ == "__main__":
    main()
