#!/usr/bin/env python3
"""Time from launching a viewer until its window shows its final picture of the model, under an X server
without a window manager (xvfb-run with a 1280x1024 screen): the watched part of the screen matches in
at least 95% of its sampled pixels what it shows 5 s (SETTLE) after launch (taken once, in a warm-up run).

usage: first_picture.py RUNS 'NAME=COMMAND' ...   Prints the median for each.
The watched part (CROP=x,y,width,height) lies around the middle of an 800x600 window at the screen's
top-left corner, where every compared viewer puts its window and the model. Needs python3-xlib."""
import os
import shlex
import statistics
import subprocess
import sys
import time

CROP = tuple(int(v) for v in os.environ.get("CROP", "300,230,200,160").split(","))
# How long after launch the reference picture is taken: longer for models that take longer to open.
SETTLE = float(os.environ.get("SETTLE", "5"))

try:
    from Xlib import X, display as xdisplay
except ImportError:
    sys.exit("first_picture.py needs python3-xlib (apt-get install python3-xlib)")

_display = xdisplay.Display()
_root = _display.screen().root


def grab():
    """The watched pixels, about a millisecond a grab."""
    return _root.get_image(*CROP, X.ZPixmap, 0xFFFFFFFF).data


def sample_indices(size):
    return range(0, size - 3, 4 * 7)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
    time.sleep(0.5)


def final_picture(name, cmd):
    empty = grab()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(SETTLE)
    ref = grab()
    stop(proc)
    # A reference that looks like the empty screen or one flat colour would
    # match at once: the watched part then misses the window or the model.
    pixels = {bytes(ref[i:i + 3]) for i in sample_indices(len(ref))}
    if len(pixels) < 2 or similar(empty, ref):
        sys.exit("%s: the watched part %s shows no model after %g s; set CROP=x,y,width,height or SETTLE=seconds"
                 % (name, CROP, SETTLE))
    return ref


def similar(data, ref):
    idx = sample_indices(min(len(data), len(ref)))
    if len(idx) == 0:
        return False
    same = sum(1 for i in idx if data[i:i + 3] == ref[i:i + 3])
    return same >= 0.95 * len(idx)


def once(cmd, ref):
    t0 = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.perf_counter() - t0 < 60:
            if similar(grab(), ref):
                return time.perf_counter() - t0
            time.sleep(0.005)
        return float("nan")
    finally:
        stop(proc)


runs = int(sys.argv[1])
cmds = [(a.split("=", 1)[0], shlex.split(a.split("=", 1)[1])) for a in sys.argv[2:]]
times = {n: [] for n, _ in cmds}
refs = {n: final_picture(n, c) for n, c in cmds}
for r in range(runs + 1):  # the first round warms the caches and is not counted
    for n, c in cmds:
        t = once(c, refs[n])
        if r:
            times[n].append(t)
for n, _ in cmds:
    print("%-10s median %.3f s  (%s)" % (n, statistics.median(times[n]), ", ".join("%.2f" % t for t in times[n])))
