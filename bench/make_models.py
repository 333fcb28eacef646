#!/usr/bin/env python3
"""Writes the models bench/compare.sh measures into FOLDER: torus_1m.stl and
torus_5m.stl (binary), torus_1m_ascii.stl, cube_12.stl and house_18.stl (a
cube with a pyramid roof). The same bytes on every run."""
import math
import struct
import sys


def torus(rings, sides, major=30.0, minor=10.0, height=15.0):
    """Triangles of a torus as (a, b, c) corner triples, two per quad."""
    grid = []
    for i in range(rings):
        u = 2 * math.pi * i / rings
        row = []
        for j in range(sides):
            v = 2 * math.pi * j / sides
            r = major + minor * math.cos(v)
            row.append((r * math.cos(u), r * math.sin(u), height + minor * math.sin(v)))
        grid.append(row)
    for i in range(rings):
        for j in range(sides):
            a, b = grid[i][j], grid[(i + 1) % rings][j]
            c, d = grid[(i + 1) % rings][(j + 1) % sides], grid[i][(j + 1) % sides]
            yield a, b, c
            yield a, c, d


def normal(a, b, c):
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def write_binary(path, triangles, count):
    record = struct.Struct("<12fH")
    with open(path, "wb") as f:
        f.write(b"bench model".ljust(80, b" "))
        f.write(struct.pack("<I", count))
        chunk = bytearray()
        for a, b, c in triangles:
            chunk += record.pack(*normal(a, b, c), *a, *b, *c, 0)
            if len(chunk) > 1 << 22:
                f.write(chunk)
                chunk.clear()
        f.write(chunk)


def write_ascii(path, triangles):
    with open(path, "w") as f:
        f.write("solid bench\n")
        for a, b, c in triangles:
            f.write("  facet normal %e %e %e\n    outer loop\n" % normal(a, b, c))
            for p in (a, b, c):
                f.write("      vertex %e %e %e\n" % p)
            f.write("    endloop\n  endfacet\n")
        f.write("endsolid bench\n")


def box(x0, y0, z0, x1, y1, z1):
    p = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    quads = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    for a, b, c, d in quads:
        yield p[a], p[b], p[c]
        yield p[a], p[c], p[d]


def house():
    yield from box(0, 0, 0, 10, 10, 10)
    top = (5.0, 5.0, 16.0)
    base = [(0.0, 0.0, 10.0), (10.0, 0.0, 10.0), (10.0, 10.0, 10.0), (0.0, 10.0, 10.0)]
    for k in range(4):
        yield base[k], base[(k + 1) % 4], top
    yield base[0], base[2], base[1]
    yield base[0], base[3], base[2]


def main():
    folder = sys.argv[1]
    write_binary(folder + "/torus_1m.stl", torus(1000, 500), 1000000)
    write_binary(folder + "/torus_5m.stl", torus(2500, 1000), 5000000)
    write_ascii(folder + "/torus_1m_ascii.stl", torus(1000, 500))
    write_binary(folder + "/cube_12.stl", box(0, 0, 0, 10, 10, 10), 12)
    write_binary(folder + "/house_18.stl", house(), 18)


if __name__ == "__main__":
    main()
