#!/usr/bin/env python3
"""Reads pixels of X screens straight from the server, for checks that poll
the screen many times a second: starting ImageMagick's import each time
would take most of their time.

Each line read asks for one display and prints one line of #RRGGBB colours:
    DISPLAY X,Y [X,Y ...]   the colour at each point
    DISPLAY box X Y W H     every colour within the box, once each
"""
import ctypes
import sys


class XImage(ctypes.Structure):
    # The head of Xlib's XImage, as far as the colour masks.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


ALL_PLANES = ctypes.c_ulong(-1 & 0xFFFFFFFFFFFFFFFF)
Z_PIXMAP = 2

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
# A box beyond the screen's edge is an X error, which by default ends the
# process; here it only makes the answer "unreadable".
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER]
xlib.XSetErrorHandler(ignore_errors)


def channel(pixel, mask):
    shift = (mask & -mask).bit_length() - 1
    return ((pixel & mask) >> shift) * 255 // (mask >> shift)


def colours(display, x, y, w, h):
    """The colours of a box of the screen, row by row."""
    image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, w, h,
                           ALL_PLANES, Z_PIXMAP)
    if not image:
        return ["unreadable"] * (w * h)
    masks = image.contents.red_mask, image.contents.green_mask, image.contents.blue_mask
    out = []
    for row in range(h):
        for col in range(w):
            pixel = xlib.XGetPixel(image, col, row)
            out.append("#%02X%02X%02X" % tuple(channel(pixel, m) for m in masks))
    xlib.XDestroyImage(image)
    return out


def answer(display, args):
    if args[:1] == ["box"]:
        x, y, w, h = map(int, args[1:5])
        return sorted(set(colours(display, x, y, w, h)))
    return [colours(display, *map(int, point.split(",")), 1, 1)[0] for point in args]


def main():
    displays = {}
    for line in sys.stdin:
        name, *args = line.split()
        if name not in displays:
            displays[name] = xlib.XOpenDisplay(name.encode())
        if not displays[name]:
            print("cannot open the display", name, flush=True)
            continue
        print(" ".join(answer(displays[name], args)), flush=True)


main()
