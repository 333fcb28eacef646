#!/usr/bin/env python3
"""Screenshots of the viewer while the left button drags the model round and after it is let go,
under an X server without a window manager (run it inside xvfb-run): the viewer is started with
the given command, left WAIT seconds to load, then dragged 4 pixels a step at 60 steps a second
from the middle of its 800x600 window at the screen's top-left corner. DURING.png is grabbed
half-way through the drag, AFTER.png a second after the release. Needs python3-xlib.

usage: drag_screenshot.py DURING.png AFTER.png WAIT VIEWER [ARGUMENT...]"""
import struct
import subprocess
import sys
import time
import zlib

try:
    from Xlib import X, display as xdisplay
    from Xlib.ext import xtest
except ImportError:
    sys.exit("drag_screenshot.py needs python3-xlib (apt-get install python3-xlib)")

WIDTH, HEIGHT = 800, 640  # the window with its menu and status bar


def write_png(path, rgb, width, height):
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def grab(root, path):
    data = root.get_image(0, 0, WIDTH, HEIGHT, X.ZPixmap, 0xFFFFFFFF).data
    # 32-bit BGRX pixels to RGB.
    rgb = bytearray(WIDTH * HEIGHT * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
    write_png(path, bytes(rgb), WIDTH, HEIGHT)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    during, after, wait = sys.argv[1], sys.argv[2], float(sys.argv[3])
    viewer = subprocess.Popen(sys.argv[4:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        display = xdisplay.Display()
        root = display.screen().root
        time.sleep(wait)
        x, y = 400, 330
        xtest.fake_input(display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(display, X.ButtonPress, 1)
        display.sync()
        steps = 60
        for step in range(steps):
            time.sleep(1 / 60)
            x += 4
            xtest.fake_input(display, X.MotionNotify, x=x, y=y + (step % 3))
            display.sync()
            if step == steps // 2:
                grab(root, during)
        xtest.fake_input(display, X.ButtonRelease, 1)
        display.sync()
        time.sleep(1.0)
        grab(root, after)
    finally:
        viewer.terminate()
        viewer.wait(10)


if __name__ == "__main__":
    main()
