#!/usr/bin/python3
"""Writes the model library of bench/batch.sh into DIR, the same bytes on every run: SMALL binary
STL tori of 100 to 10,000 facets (evenly spread, in folders of 100) and LARGE copies of one torus
of 1,000,000 facets. Needs only Python's standard library.

usage: make_library.py DIR [SMALL [LARGE]]   (defaults 2000 and 20)"""
import math
import os
import shutil
import struct
import sys

FACET = struct.Struct("<12fH")


def torus_bytes(rings, segments):
    """A closed torus (radii 30 and 10) of 2 * rings * segments facets as binary STL."""
    grid = []
    for i in range(rings):
        a = 2 * math.pi * i / rings
        row = []
        for j in range(segments):
            b = 2 * math.pi * j / segments
            r = 30.0 + 10.0 * math.cos(b)
            row.append((r * math.cos(a), r * math.sin(a), 10.0 * math.sin(b)))
        grid.append(row)
    facets = 2 * rings * segments
    out = bytearray(84 + 50 * facets)
    struct.pack_into("<I", out, 80, facets)
    at = 84
    for i in range(rings):
        r0, r1 = grid[i], grid[(i + 1) % rings]
        for j in range(segments):
            k = (j + 1) % segments
            for p, q, s in ((r0[j], r1[j], r1[k]), (r0[j], r1[k], r0[k])):
                FACET.pack_into(out, at, 0.0, 0.0, 0.0, *p, *q, *s, 0)
                at += 50
    return bytes(out)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    root = sys.argv[1]
    small = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    large = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    for n in range(small):
        wanted = 100 + (9900 * n) // max(small - 1, 1)
        rings = max(3, round(math.sqrt(wanted / 2)))
        segments = max(3, wanted // (2 * rings))
        folder = os.path.join(root, "small", f"{n // 100:02d}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"torus-{n:04d}.stl"), "wb") as f:
            f.write(torus_bytes(rings, segments))
    if large > 0:
        folder = os.path.join(root, "large")
        os.makedirs(folder, exist_ok=True)
        first = os.path.join(folder, "torus-1M-00.stl")
        with open(first, "wb") as f:
            f.write(torus_bytes(500, 1000))
        for n in range(1, large):
            shutil.copyfile(first, os.path.join(folder, f"torus-1M-{n:02d}.stl"))


if __name__ == "__main__":
    main()
