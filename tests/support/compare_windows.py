#!/usr/bin/env python3
"""Compares a screenshot of the main window of the Windows build under Wine
with one of the Linux build, both in Xvfb with no window manager:

    compare_windows.py LINUX.png WINDOWS.png

Wine draws the window's frame itself, so the Windows picture is larger: the
Linux window (its menu bar and client area) is found in it where the two
agree best, near where the frame's borders put it. Then, over that area:

  - the colours are the same: the swatches of the three channels and of the
    result, sampled at the design's points (tests/support/design-points.sh),
    must be equal to the last bit (the window's own background and the
    list's highlight are the system's colours, and differ);
  - the controls are the same and in the same places: at most 15 % of the
    pixels may differ by more than 64 in a channel. That leaves room for
    what differs by design between the two systems: the text rendering (the
    faces are the same, their smoothing is not), the Windows style's
    sliders, scroll bar and frames, the system's background and highlight
    colours, and the list scrolled a line further where its rows are a
    pixel taller (about 11 % in all). A window of another size, or whose
    controls are laid out elsewhere, goes far beyond it; one small control
    missing (EXIT is under 2 % of the window) may not, and is left to the
    tests of the window's design, which run under Wine too.

Prints what it measured; exits 1 when either part fails. Needs ImageMagick.
"""
import os
import re
import subprocess
import sys

MOST_DIFFERING = 0.15
CHANNEL_TOLERANCE = 64


def read(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    return width, height, data


def design_points():
    points = {}
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "design-points.sh")) as f:
        for line in f:
            m = re.match(r'^(\w+)="?(\d+)(?: (\d+))?"?$', line.strip())
            if m:
                points[m.group(1)] = tuple(int(v) for v in m.groups()[1:] if v is not None)
    return points


def pixel(image, x, y):
    width, _, data = image
    i = 3 * (y * width + x)
    return tuple(data[i:i + 3])


def differing(linux, windows, dx, dy, step=1):
    lw, lh, _ = linux
    count = total = 0
    for y in range(0, lh, step):
        for x in range(0, lw, step):
            a = pixel(linux, x, y)
            b = pixel(windows, x + dx, y + dy)
            total += 1
            if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > CHANNEL_TOLERANCE:
                count += 1
    return count / total


def main():
    linux = read(sys.argv[1])
    windows = read(sys.argv[2])
    lw, lh, _ = linux
    ww, wh, _ = windows
    if ww < lw or wh < lh:
        print(f"the Windows window ({ww}x{wh}) is smaller than the Linux one ({lw}x{lh})")
        return 1
    border = (ww - lw) // 2
    guess = (border, wh - lh - border)
    candidates = [(dx, dy) for dx in range(guess[0] - 4, guess[0] + 5)
                  for dy in range(guess[1] - 4, guess[1] + 5)
                  if 0 <= dx <= ww - lw and 0 <= dy <= wh - lh]
    dx, dy = min(candidates, key=lambda c: differing(linux, windows, *c, step=3))
    share = differing(linux, windows, dx, dy)
    print(f"Linux window {lw}x{lh}, Windows window {ww}x{wh}; the Linux window's area "
          f"found at {dx},{dy} of the Windows one")
    print(f"pixels differing by more than {CHANNEL_TOLERANCE} in a channel: {share:.1%} "
          f"(at most {MOST_DIFFERING:.0%})")
    failed = share > MOST_DIFFERING
    points = design_points()
    menu_bar = points["menu_bar"][0]
    for name in ("swatch", "red_swatch", "green_swatch", "blue_swatch"):
        x, y = points[name]
        a = pixel(linux, x, y + menu_bar)
        b = pixel(windows, x + dx, y + menu_bar + dy)
        same = a == b
        failed |= not same
        print(f"{name}: Linux #{a[0]:02X}{a[1]:02X}{a[2]:02X}, Windows #{b[0]:02X}{b[1]:02X}{b[2]:02X}"
              f"{'' if same else '  DIFFERENT'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
