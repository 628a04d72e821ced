#!/usr/bin/env python3
"""Picks colours through GNOME's real screenshot portal, with no person.

Run by gnome-portal.sh inside a private session bus (dbus-run-session), with
a private HOME, XDG_RUNTIME_DIR and system bus already set up. It starts a
headless GNOME Shell on a solid background, holds one remote-desktop session
of mutter's for all the input, and drives Tintora once as a native Wayland
client and once through XWayland:

    gnome_portal_check.py <tintora binary> <work folder>

Every wait is bounded; the caller stops whatever is left by process group.
"""

import os
import subprocess
import sys
import time

from gi.repository import Gio, GLib

import portal_check
from portal_check import SCREEN, PICK_POINT, FIRST, ok, wait_for

BTN_LEFT = 0x110
KEYS = {"Escape": 0xFF1B, "F7": 0xFFC4}


class Mutter:
    """One remote-desktop session for the whole check: a new one per action
    would take the virtual devices away and add them again, and Qt's windows
    then get no input."""

    def __init__(self, bus):
        self.bus = bus
        reply = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                           "CreateSession", None)
        self.session = reply.unpack()[0]
        self._session("Start", None)

    def _call(self, path, interface, method, args):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                                  None, Gio.DBusCallFlags.NONE, 5000, None)

    def _session(self, method, args):
        return self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, args)

    def move_to(self, x, y):
        # Relative moves only (an absolute one needs a screen cast stream):
        # into the top left corner, whatever the pointer's speed, then over.
        self._session("NotifyPointerMotionRelative", GLib.Variant("(dd)", (-10000.0, -10000.0)))
        time.sleep(0.05)
        self._session("NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(x), float(y))))
        time.sleep(0.05)

    def click(self, x, y):
        self.move_to(x, y)
        self._session("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, True)))
        time.sleep(0.05)
        self._session("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, False)))

    def key(self, keysym, modifiers=()):
        for held in modifiers:
            self._session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (held, True)))
        self._session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, True)))
        time.sleep(0.03)
        self._session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, False)))
        for held in reversed(modifiers):
            self._session("NotifyKeyboardKeysym", GLib.Variant("(ub)", (held, False)))


class Desktop(portal_check.Desktop):
    name = "the shell"

    def __init__(self, work):
        self.work = work
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.background(FIRST)
        # The pointer goes through the top left corner on every move.
        Gio.Settings.new("org.gnome.desktop.interface").set_boolean("enable-hot-corners", False)
        Gio.Settings.sync()
        self.shell_log = open(os.path.join(work, "shell.log"), "w")
        started = time.monotonic()
        self.shell = subprocess.Popen(
            ["gnome-shell", "--headless", "--wayland",
             "--virtual-monitor", "%dx%d" % SCREEN],
            stdout=self.shell_log, stderr=subprocess.STDOUT)
        runtime = os.environ["XDG_RUNTIME_DIR"]
        wait_for("the shell's Wayland socket",
                 lambda: os.path.exists(os.path.join(runtime, "wayland-0")), 30)
        wait_for("mutter's remote desktop", lambda: self.has_name("org.gnome.Mutter.RemoteDesktop"), 30)
        self.compositor = self.shell
        self.mutter = Mutter(self.bus)
        self.watch = portal_check.PortalWatch(
            os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "interface='org.gnome.Shell.Screenshot',member='PickColor'")
        # The shell opens the overview once it has started; a window that
        # opens under the overview gets no keyboard. Escape leaves it.
        wait_for("the shell's overview at start", self.overview_active, 15)
        while self.overview_active():
            self.key("Escape")
            wait_for("the overview to close", lambda: not self.overview_active(), 5)
        ok("GNOME Shell %s is up in %.1f s" % (self.shell_version(), time.monotonic() - started))
        self.allow_screenshots()

    def overview_active(self):
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell",
                                   "org.freedesktop.DBus.Properties", "Get",
                                   GLib.Variant("(ss)", ("org.gnome.Shell", "OverviewActive")),
                                   None, Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]

    def shell_version(self):
        try:
            out = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True,
                                 timeout=10).stdout
            return out.split()[-1]
        except (OSError, subprocess.SubprocessError, IndexError):
            return "?"

    def background(self, color):
        settings = Gio.Settings.new("org.gnome.desktop.background")
        settings.set_string("picture-uri", "")
        settings.set_string("picture-uri-dark", "")
        settings.set_string("picture-options", "none")
        settings.set_string("color-shading-type", "solid")
        settings.set_string("primary-color", color.lower())
        Gio.Settings.sync()

    def change_background(self, color):
        self.background(color)
        wait_for("the background to turn %s" % color,
                 lambda: self.screenshot_pixel(*PICK_POINT) == color, 10, 0.3)

    def stop(self):
        self.shell.terminate()
        try:
            self.shell.wait(10)
        except subprocess.TimeoutExpired:
            self.shell.kill()

    def click(self, x, y):
        self.mutter.click(x, y)

    def key(self, name):
        self.mutter.key(KEYS[name])

    def xwayland_environment(self):
        display = wait_for("the shell's Xwayland", self.xwayland_display, 10)
        runtime = os.environ["XDG_RUNTIME_DIR"]
        auth = next(os.path.join(runtime, f) for f in os.listdir(runtime)
                    if f.startswith(".mutter-Xwaylandauth"))
        return {"DISPLAY": display, "XAUTHORITY": auth}


if __name__ == "__main__":
    sys.exit(portal_check.main(Desktop))

