#!/usr/bin/env python3
"""A screenshot of the viewer after left clicks at given window points, under an X server
without a window manager (run it inside xvfb-run): the viewer is started with the given
command, left WAIT seconds to load, then clicked (press and release without a move) at each
POINT, given as X,Y within its 800x600 window at the screen's top-left corner, half a second
apart; OUT.png is grabbed a second after the last click. Needs python3-xlib.

usage: click_screenshot.py OUT.png WAIT POINT... -- VIEWER [ARGUMENT...]"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drag_screenshot import X, grab, xdisplay, xtest  # noqa: E402


def main():
    if len(sys.argv) < 5 or "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    out, wait = sys.argv[1], float(sys.argv[2])
    points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[3:split]]
    viewer = subprocess.Popen(sys.argv[split + 1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        display = xdisplay.Display()
        root = display.screen().root
        time.sleep(wait)
        for x, y in points:
            xtest.fake_input(display, X.MotionNotify, x=x, y=y)
            display.sync()
            time.sleep(0.1)
            xtest.fake_input(display, X.ButtonPress, 1)
            display.sync()
            time.sleep(0.05)
            xtest.fake_input(display, X.ButtonRelease, 1)
            display.sync()
            time.sleep(0.5)
        time.sleep(1.0)
        grab(root, out)
    finally:
        viewer.terminate()
        viewer.wait(10)


if __name__ == "__main__":
    main()
