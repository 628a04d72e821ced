#!/usr/bin/env python3
"""Picks colours through KDE Plasma's real screenshot portal, with no person.

Run by kde-portal.sh inside a private session bus (dbus-run-session), with a
private HOME, XDG_RUNTIME_DIR and system bus already set up, and with the
helpers it built (fake_input, solid_window) in the work folder. It starts a
headless KWin with its Xwayland, a window of one colour as the desktop
below all others, the portal and KDE's backend of it, and drives Tintora
once as a native Wayland client and once through XWayland:

    kde_portal_check.py <tintora binary> <work folder>

Every wait is bounded; the caller stops whatever is left by process group.
"""

import glob
import os
import select
import shutil
import subprocess
import sys
import threading
import time

from gi.repository import GdkPixbuf, Gio, GLib

import portal_check
from portal_check import SCREEN, PICK_POINT, FIRST, fail, ok, wait_for

# Linux evdev codes: KWin's fake input takes keys by these, not by keysym.
KEYS = {"Escape": 1, "F7": 65}
# In the multiarch folder, which differs from machine to machine.
KDE_BACKEND = (glob.glob("/usr/lib/*/libexec/xdg-desktop-portal-kde") +
               ["/usr/libexec/xdg-desktop-portal-kde"])[0]
PORTAL = "/usr/libexec/xdg-desktop-portal"


class Helper:
    """A helper of the work folder that takes one command a line and
    answers each with one line once the compositor has it."""

    def __init__(self, command, log, environment, answer):
        self.answer = answer
        self.process = subprocess.Popen(command, env=environment, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)
        self.wait_answer(command[0])

    def wait_answer(self, what, seconds=10):
        ready, _, _ = select.select([self.process.stdout], [], [], seconds)
        line = self.process.stdout.readline() if ready else ""
        if line.strip() != self.answer:
            fail("%s gave no answer within %g s (it said %r)" % (what, seconds, line))

    def send(self, line):
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except OSError:
            fail("%s has ended" % self.process.args[0])
        self.wait_answer(line)

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Desktop(portal_check.Desktop):
    name = "KWin"

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.helpers = []
        self.log = open(os.path.join(work, "kde.log"), "w")
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        runtime = os.environ["XDG_RUNTIME_DIR"]
        started = time.monotonic()
        # The installed KWin carries a file capability (cap_sys_resource)
        # that a container may not be able to grant, and then it does not
        # start at all; a copy carries none and needs none. The copy keeps
        # the name: KWin's own Qt platform plugin loads only under it.
        kwin = os.path.join(work, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        # Without these, KWin offers its fake input only to programs it knows
        # by a desktop file, and screenshots likewise.
        compositor_env = dict(os.environ, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                              KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        for name in ("WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"):
            compositor_env.pop(name, None)
        self.compositor = self.start(
            [kwin, "--virtual", "--xwayland", "--socket", "wayland-0",
             "--width", str(SCREEN[0]), "--height", str(SCREEN[1])], compositor_env)
        wait_for("KWin's Wayland socket",
                 lambda: os.path.exists(os.path.join(runtime, "wayland-0")), 30)
        wait_for("KWin on the bus", lambda: self.has_name("org.kde.KWin"), 30)
        ok("KWin %s is up in %.1f s" % (self.kwin_version(), time.monotonic() - started))

        wayland = dict(os.environ, WAYLAND_DISPLAY="wayland-0", QT_QPA_PLATFORM="wayland")
        wayland.pop("DISPLAY", None)
        self.background = self.helper([os.path.join(work, "solid_window"), FIRST[1:],
                                       "%dx%d" % SCREEN],
                                      wayland, "shown")
        self.input = self.helper([os.path.join(work, "fake_input")], wayland, "done")
        self.watch = portal_check.PortalWatch(
            os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "interface='org.kde.kwin.ColorPicker',member='pick'")
        # Started by hand: the bus would start them without the Wayland
        # display and desktop name.
        self.start([KDE_BACKEND], wayland)
        wait_for("KDE's portal backend",
                 lambda: self.has_name("org.freedesktop.impl.portal.desktop.kde"), 30)
        self.start([PORTAL], wayland)
        wait_for("the portal", lambda: self.has_name("org.freedesktop.portal.Desktop"), 30)
        ok("the portal is up in %.1f s" % (time.monotonic() - started))
        wait_for("the background of %s" % FIRST,
                 lambda: self.screenshot_pixel(*PICK_POINT) == FIRST, 10, 0.3)

    def start(self, command, environment):
        process = subprocess.Popen(command, env=environment, stdout=self.log,
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def helper(self, command, environment, answer):
        helper = Helper(command, self.log, environment, answer)
        self.helpers.append(helper)
        return helper

    def kwin_version(self):
        try:
            out = subprocess.run([self.compositor.args[0], "--version"], capture_output=True,
                                 text=True, timeout=10).stdout
            return out.split()[-1]
        except (OSError, subprocess.SubprocessError, IndexError):
            return "?"

    def screenshot(self):
        # Straight from KWin: the KDE backend's screenshot loads a dialog
        # from QML modules of Plasma, and without them it crashes, taking
        # the pick down with it.
        reader, writer = os.pipe()
        data = bytearray()
        reading = threading.Thread(target=lambda: self._read_all(reader, data))
        reading.start()
        # The list holds a copy of the pipe's end, so that this one is closed
        # here and the reader sees the end once KWin is done with its copy.
        handles = Gio.UnixFDList.new()
        handles.append(writer)
        try:
            reply, _ = self.bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), GLib.VariantType("(a{sv})"),
                Gio.DBusCallFlags.NONE, 10000, handles, None)
        finally:
            os.close(writer)
            handles = None
            reading.join(10)
        shot = reply.unpack()[0]
        width, height, stride = shot["width"], shot["height"], shot["stride"]
        if len(data) < stride * height:
            fail("KWin's screenshot came short: %d bytes of %d" % (len(data), stride * height))
        # QImage's 32-bit formats: blue, green, red, alpha in memory.
        rows = b"".join(bytes(data[y * stride:y * stride + width * 4]) for y in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rows[2::4], rows[1::4], rows[0::4]
        return GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(bytes(rgb)), GdkPixbuf.Colorspace.RGB,
                                               False, 8, width, height, width * 3)

    @staticmethod
    def _read_all(fd, data):
        with os.fdopen(fd, "rb") as pipe:
            while True:
                chunk = pipe.read(1 << 20)
                if not chunk:
                    return
                data.extend(chunk)

    def click(self, x, y):
        self.input.send("click %d %d" % (x, y))

    def key(self, name):
        self.input.send("key %d" % KEYS[name])

    def change_background(self, color):
        self.background.send(color[1:])
        wait_for("the background to turn %s" % color,
                 lambda: self.screenshot_pixel(*PICK_POINT) == color, 10, 0.3)

    def xwayland_environment(self):
        display = wait_for("KWin's Xwayland", self.xwayland_display, 10)
        runtime = os.environ["XDG_RUNTIME_DIR"]
        auth = [os.path.join(runtime, f) for f in os.listdir(runtime) if f.startswith("xauth_")]
        environment = {"DISPLAY": display}
        if auth:
            environment["XAUTHORITY"] = auth[0]
        return environment

    def stop(self):
        for helper in self.helpers:
            helper.stop()
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


if __name__ == "__main__":
    sys.exit(portal_check.main(Desktop))
