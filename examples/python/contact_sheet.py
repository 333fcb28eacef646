#!/usr/bin/python3
"""Draws every model of one or more folders into one PNG contact sheet.

Usage: contact_sheet.py OUT.png FOLDER... [--cell 160] [--columns 8]

Each .stl, .obj and .3mf file (with a 3MF's support objects) is drawn from the
iso view into a cell of the sheet, in the order of the file names; the cells
are listed on standard output, row by row. Files that cannot be read are
named on standard error and left out. Needs the package prismet and numpy.
"""
import argparse
import math
import pathlib
import sys
import warnings

import numpy as np

import prismet

MODEL_SUFFIXES = {".stl", ".obj", ".3mf"}
GAP = 4  # pixels between cells, in the sheet's background colour
BACKGROUND = (40, 40, 40)


def model_files(folders):
    for folder in folders:
        for path in sorted(pathlib.Path(folder).iterdir()):
            if path.is_file() and path.suffix.lower() in MODEL_SUFFIXES:
                yield path


def cells(paths, size):
    """(path, picture) of each model that could be read whole."""
    for path in paths:
        try:
            with warnings.catch_warnings():
                warnings.simplefilter("error", prismet.PartialReadWarning)
                model = prismet.load(path)
        except (prismet.LoadError, prismet.PartialReadWarning) as problem:
            print(f"left out: {problem}", file=sys.stderr)
            continue
        if model.face_count == 0:
            print(f"left out: {path} has no facets", file=sys.stderr)
            continue
        yield path, prismet.render(model, view="iso", size=(size, size), surfaces="phong", axes="off",
                                     antialias=2)


def sheet(pictures, size, columns):
    rows = math.ceil(len(pictures) / columns)
    height, width = rows * size + (rows + 1) * GAP, columns * size + (columns + 1) * GAP
    out = np.empty((height, width, 3), np.uint8)
    out[:] = BACKGROUND
    for i, picture in enumerate(pictures):
        y, x = GAP + (i // columns) * (size + GAP), GAP + (i % columns) * (size + GAP)
        out[y:y + size, x:x + size] = picture
    return out


def main():
    parser = argparse.ArgumentParser(description="Draw every model of the folders into one PNG contact sheet.")
    parser.add_argument("output", help="the PNG file to write")
    parser.add_argument("folders", nargs="+", help="folders of .stl, .obj and .3mf files")
    parser.add_argument("--cell", type=int, default=160, help="the size of a cell in pixels (default 160)")
    parser.add_argument("--columns", type=int, default=8, help="cells per row (default 8)")
    args = parser.parse_args()
    if args.cell < 1 or args.columns < 1:
        parser.error("--cell and --columns take whole numbers from 1")
    drawn = list(cells(model_files(args.folders), args.cell))
    if not drawn:
        sys.exit("contact_sheet.py: no model to draw in " + ", ".join(args.folders))
    for i, (path, _) in enumerate(drawn):
        print(f"row {i // args.columns + 1}, column {i % args.columns + 1}: {path}")
    prismet.save_png(sheet([picture for _, picture in drawn], args.cell, args.columns), args.output)


if __name__ == "__main__":
    main()
