#!/usr/bin/env python3
"""Writes a closed binary STL torus of 2 * RINGS * SEGMENTS facets (radii 30 and 10) to PATH, the
same bytes on every run: the large models of bench/large_models.sh. Needs numpy (python3-numpy);
a 50M-facet file takes a few seconds.

usage: make_torus.py RINGS SEGMENTS PATH"""
import sys

import numpy as np


def write_torus(rings, segments, path):
    a = 2 * np.pi * np.arange(rings) / rings
    b = 2 * np.pi * np.arange(segments) / segments
    r = 30.0 + 10.0 * np.cos(b)
    grid = np.empty((rings, segments, 3), np.float32)
    grid[..., 0] = r[None, :] * np.cos(a)[:, None]
    grid[..., 1] = r[None, :] * np.sin(a)[:, None]
    grid[..., 2] = 10.0 * np.sin(b)[None, :]
    record = np.dtype([("normal", "<f4", 3), ("corners", "<f4", (3, 3)), ("attribute", "<u2")])
    with open(path, "wb") as out:
        out.write(b"\0" * 80)
        out.write(np.uint32(2 * rings * segments).tobytes())
        # A ring of quads at a time keeps the memory to a few rows.
        for i in range(rings):
            p00, p01 = grid[i], np.roll(grid[i], -1, axis=0)
            p10, p11 = grid[(i + 1) % rings], np.roll(grid[(i + 1) % rings], -1, axis=0)
            rows = np.zeros(2 * segments, record)
            rows["corners"][0::2] = np.stack([p00, p10, p11], axis=1)
            rows["corners"][1::2] = np.stack([p00, p11, p01], axis=1)
            c = rows["corners"].astype(np.float64)
            n = np.cross(c[:, 1] - c[:, 0], c[:, 2] - c[:, 0])
            rows["normal"] = n / np.linalg.norm(n, axis=1)[:, None]
            rows.tofile(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    write_torus(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3])
