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
import queue
import subprocess
import sys
import time

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

SCREEN = (1280, 800)
# Far from where GNOME places new windows (the top left), below the top bar.
PICK_POINT = (1100, 650)
BTN_LEFT = 0x110
KEY_ESCAPE = 0xFF1B
KEY_F7 = 0xFFC4

# Channels at both ends of the scale and in between, so that a colour that
# is rounded, scaled or swapped on its way shows.
FIRST = "#3A7B5C"
SECOND = "#C04E21"
THIRD = "#01FE80"
FOURTH = "#FF0001"


class CheckFailed(Exception):
    pass


def fail(message):
    raise CheckFailed(message)


def ok(message):
    print("ok: " + message, flush=True)


def wait_for(what, test, seconds=10.0, step=0.1):
    """Returns test()'s first true answer within the time, else fails."""
    deadline = time.monotonic() + seconds
    while True:
        answer = test()
        if answer:
            return answer
        if time.monotonic() > deadline:
            fail("timed out after %g s waiting for %s" % (seconds, what))
        time.sleep(step)


def hex_code(red, green, blue):
    return "#%02X%02X%02X" % (round(red * 255), round(green * 255), round(blue * 255))


class PortalWatch:
    """Sees, as a bus monitor, each pick the shell is asked for and each
    answer a portal request gets, without taking part in either."""

    def __init__(self, address):
        self.events = queue.Queue()
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.bus.add_filter(self._seen)
        rules = ["type='method_call',interface='org.gnome.Shell.Screenshot',member='PickColor'",
                 "type='signal',interface='org.freedesktop.portal.Request',member='Response'"]
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                           GLib.Variant("(asu)", (rules, 0)), None,
                           Gio.DBusCallFlags.NONE, 5000, None)

    def _seen(self, _connection, message, incoming):
        if not incoming:
            return message
        kind = message.get_message_type()
        if kind == Gio.DBusMessageType.METHOD_CALL and message.get_member() == "PickColor":
            self.events.put(("asked", None))
        elif kind == Gio.DBusMessageType.SIGNAL and message.get_member() == "Response":
            self.events.put(("answered", message.get_body().unpack()))
        # Only the answer to BecomeMonitor is this connection's own. A call
        # let through would be answered with an error, and a monitor that
        # sends anything is disconnected.
        return message if kind == Gio.DBusMessageType.METHOD_RETURN else None

    def clear(self):
        while not self.events.empty():
            self.events.get_nowait()

    def next(self, seconds):
        try:
            return self.events.get(timeout=seconds)
        except queue.Empty:
            return None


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


class Desktop:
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
        self.mutter = Mutter(self.bus)
        self.watch = PortalWatch(os.environ["DBUS_SESSION_BUS_ADDRESS"])
        # The shell opens the overview once it has started; a window that
        # opens under the overview gets no keyboard. Escape leaves it.
        wait_for("the shell's overview at start", self.overview_active, 15)
        while self.overview_active():
            self.mutter.key(KEY_ESCAPE)
            wait_for("the overview to close", lambda: not self.overview_active(), 5)
        ok("GNOME Shell %s is up in %.1f s" % (self.shell_version(), time.monotonic() - started))
        self.allow_screenshots()

    def overview_active(self):
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell",
                                   "org.freedesktop.DBus.Properties", "Get",
                                   GLib.Variant("(ss)", ("org.gnome.Shell", "OverviewActive")),
                                   None, Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]

    def has_name(self, name):
        reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner",
                                   GLib.Variant("(s)", (name,)), None,
                                   Gio.DBusCallFlags.NONE, 5000, None)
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

    def allow_screenshots(self):
        # Otherwise the portal asks the user in a dialog.
        self.bus.call_sync("org.freedesktop.impl.portal.PermissionStore",
                           "/org/freedesktop/impl/portal/PermissionStore",
                           "org.freedesktop.impl.portal.PermissionStore", "SetPermission",
                           GLib.Variant("(sbssas)", ("screenshot", True, "screenshot", "", ["yes"])),
                           None, Gio.DBusCallFlags.NONE, 10000, None)

    def screenshot(self):
        """The whole screen, through the portal's own screenshot."""
        token = "shot%d" % int(time.monotonic() * 1000)
        sender = self.bus.get_unique_name()[1:].replace(".", "_")
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender, token)
        answer = {}
        loop = GLib.MainLoop()

        def answered(_bus, _sender, _path, _interface, _signal, parameters):
            answer["response"] = parameters.unpack()
            loop.quit()

        subscription = self.bus.signal_subscribe(
            "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response",
            path, None, Gio.DBusSignalFlags.NONE, answered)
        self.bus.call_sync("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Screenshot", "Screenshot",
                           GLib.Variant("(sa{sv})", ("", {
                               "handle_token": GLib.Variant("s", token),
                               "interactive": GLib.Variant("b", False)})),
                           None, Gio.DBusCallFlags.NONE, 10000, None)
        GLib.timeout_add_seconds(10, loop.quit)
        loop.run()
        self.bus.signal_unsubscribe(subscription)
        if "response" not in answer or answer["response"][0] != 0:
            fail("the portal's screenshot failed: %s" % answer.get("response"))
        uri = answer["response"][1]["uri"]
        path = Gio.File.new_for_uri(uri).get_path()
        picture = GdkPixbuf.Pixbuf.new_from_file(path)
        os.unlink(path)
        return picture

    def screenshot_pixel(self, x, y):
        picture = self.screenshot()
        pixels = picture.get_pixels()
        at = y * picture.get_rowstride() + x * picture.get_n_channels()
        return "#%02X%02X%02X" % tuple(pixels[at:at + 3])

    def count_on_screen(self, color):
        picture = self.screenshot()
        pixels = picture.get_pixels()
        wanted = bytes.fromhex(color[1:])
        channels = picture.get_n_channels()
        stride = picture.get_rowstride()
        width = picture.get_width()
        count = 0
        for y in range(picture.get_height()):
            row = pixels[y * stride:y * stride + width * channels]
            start = row.find(wanted)
            while start >= 0:
                if start % channels == 0:
                    count += 1
                start = row.find(wanted, start + 1)
        return count

    def xwayland_display(self):
        """The display number of the Xwayland the shell started."""
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    words = f.read().split(b"\0")
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            if parent == self.shell.pid and os.path.basename(words[0]) == b"Xwayland":
                return next(w.decode() for w in words if w.startswith(b":"))
        return None

    def pick(self, what, expected, press_f7):
        """Asks for a pick with press_f7, then clicks PICK_POINT once the
        shell picks; returns the colour the portal answered with."""
        self.ask_for_pick(what, press_f7)
        # The shell takes the pointer a moment after it is asked; a click
        # before that lands on the desktop, and is made again.
        for _ in range(5):
            time.sleep(0.5)
            self.mutter.click(*PICK_POINT)
            event = self.watch.next(3)
            if event is not None:
                break
        else:
            fail("%s: the pick never ended" % what)
        kind, (response, results) = event
        if response != 0:
            fail("%s: the portal answered %d, not a colour" % (what, response))
        color = hex_code(*results["color"])
        if color != expected:
            fail("%s: the portal gave %s for a pixel of %s" % (what, color, expected))
        return color

    def ask_for_pick(self, what, press_f7):
        self.watch.clear()
        # On a busy machine a key injected just after the window took the
        # keyboard is now and then lost; one that arrives is enough.
        for attempt in range(3):
            press_f7()
            if self.watch.next(5) == ("asked", None):
                if attempt:
                    print("note: %s: F7 reached the program at press %d" % (what, attempt + 1))
                return
        fail("%s: F7 did not ask the shell for a pick" % what)

    def cancel_pick(self, what, press_f7):
        self.ask_for_pick(what, press_f7)
        for _ in range(5):
            time.sleep(0.5)
            self.mutter.key(KEY_ESCAPE)
            event = self.watch.next(3)
            if event is not None:
                break
        else:
            fail("%s: Escape never ended the pick" % what)
        if event[1][0] != 1:
            fail("%s: Escape gave the answer %d, not a cancel" % (what, event[1][0]))

    def stop(self):
        self.shell.terminate()
        try:
            self.shell.wait(10)
        except subprocess.TimeoutExpired:
            self.shell.kill()


class Tintora:
    """The program, with colour memory of its own in the work folder."""

    def __init__(self, binary, work, name, environment):
        self.folder = os.path.join(work, name)
        os.makedirs(self.folder, exist_ok=True)
        self.environment = dict(os.environ)
        self.environment.update({
            "XDG_STATE_HOME": os.path.join(self.folder, "state"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
        })
        self.environment.update(environment)
        self.binary = binary
        self.log = os.path.join(self.folder, "program.log")
        self.process = None

    def start(self, extra=None):
        environment = dict(self.environment)
        environment.update(extra or {})
        self.process = subprocess.Popen([self.binary], env=environment,
                                        stdout=open(self.log, "w"), stderr=subprocess.STDOUT)

    def history(self):
        path = os.path.join(self.folder, "state", "tintora", "history.txt")
        try:
            with open(path) as f:
                return [line.strip() for line in f.readlines()[1:] if line.strip()]
        except OSError:
            return []

    def newest(self):
        colors = self.history()
        return colors[0] if colors else None

    def pick_command(self, desktop, expected):
        """tintora --pick: the colour on standard output."""
        started = []

        def start():
            if started:
                return  # still starting; asked again only because it is slow
            started.append(subprocess.Popen(
                [self.binary, "--pick"], env=self.environment, stdout=subprocess.PIPE,
                stderr=subprocess.PIPE, text=True))

        try:
            desktop.pick("tintora --pick", expected, start)
            process = started[0]
            out, err = process.communicate(timeout=20)
        finally:
            for process in started:
                if process.poll() is None:
                    process.kill()
        if process.returncode != 0 or out.strip().upper() != expected:
            fail("tintora --pick: status %s, printed %r, said %r; expected %s"
                 % (process.returncode, out, err, expected))

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.process = None


def keyboard_focused(log):
    """Wayland's own log of the program: its window has the keyboard."""
    try:
        with open(log, errors="replace") as f:
            return any("wl_keyboard@" in line and ".enter(" in line for line in f)
    except OSError:
        return False


def native_wayland(desktop, binary, work):
    program = Tintora(binary, work, "wayland", {
        "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0"})
    program.environment.pop("DISPLAY", None)
    # WAYLAND_DEBUG tells when the window has the keyboard, so F7 reaches it.
    program.start({"WAYLAND_DEBUG": "client"})
    wait_for("Tintora's window to take the keyboard", lambda: keyboard_focused(program.log), 30)
    press_f7 = lambda: desktop.mutter.key(KEY_F7)  # noqa: E731

    desktop.pick("F7 on native Wayland", FIRST, press_f7)
    wait_for("the picked colour in the history", lambda: program.newest() == FIRST)
    ok("native Wayland: F7 and a click took %s" % FIRST)
    desktop.change_background(SECOND)
    shown = desktop.count_on_screen(FIRST)
    # The result swatch is some 96 by 33 pixels.
    if shown < 2000:
        fail("native Wayland: the window shows %s on only %d pixels" % (FIRST, shown))
    ok("native Wayland: the window shows %s (%d pixels on the portal's screenshot)"
       % (FIRST, shown))

    desktop.cancel_pick("Escape on native Wayland", press_f7)
    time.sleep(0.5)
    if program.history() != [FIRST]:
        fail("native Wayland: a cancelled pick changed the history to %s" % program.history())
    if desktop.count_on_screen(FIRST) < 2000:
        fail("native Wayland: a cancelled pick changed the colour shown")
    ok("native Wayland: Escape cancels, and the colour stays")

    desktop.pick("a second F7 on native Wayland", SECOND, press_f7)
    wait_for("the second colour in the history", lambda: program.history() == [SECOND, FIRST])
    ok("native Wayland: a second F7 took %s" % SECOND)
    program.stop()

    desktop.change_background(THIRD)
    program.pick_command(desktop, THIRD)
    ok("native Wayland: tintora --pick printed %s" % THIRD)


def xwayland(desktop, binary, work):
    display = wait_for("the shell's Xwayland", desktop.xwayland_display, 10)
    runtime = os.environ["XDG_RUNTIME_DIR"]
    auth = next(os.path.join(runtime, f) for f in os.listdir(runtime)
                if f.startswith(".mutter-Xwaylandauth"))
    x11 = {"DISPLAY": display, "XAUTHORITY": auth}
    program = Tintora(binary, work, "xwayland", dict(x11, QT_QPA_PLATFORM="xcb",
                                                     XDG_SESSION_TYPE="wayland"))
    program.environment.pop("WAYLAND_DISPLAY", None)
    program.start()
    tools = dict(os.environ, **x11)

    def x(*command):
        return subprocess.run(command, env=tools, capture_output=True, text=True,
                              timeout=20).stdout

    window = wait_for("Tintora's X11 window",
                      lambda: x("xdotool", "search", "--onlyvisible", "--name", "^Tintora$").split(),
                      30)[0]
    time.sleep(0.5)  # the first paint

    def origin():
        # xwininfo, not xdotool: under a reparenting window manager the
        # latter adds the frame's offset twice.
        info = x("xwininfo", "-id", window)
        return tuple(int(line.split(":")[1]) for line in info.splitlines()
                     if "Absolute upper-left" in line)

    def copied_hex():
        # Keys that mutter injects do not reach an XWayland window, but its
        # clicks do; the copy button stands below the 19-pixel menu bar.
        left, top = origin()
        desktop.mutter.click(left + 170, top + 19 + 161)
        time.sleep(0.3)
        return x("xclip", "-o", "-selection", "clipboard")

    def press_f7():
        x("xdotool", "windowactivate", "--sync", window)
        x("xdotool", "key", "--window", window, "F7")

    desktop.change_background(THIRD)
    desktop.pick("F7 through XWayland", THIRD, press_f7)
    wait_for("the picked colour in the history", lambda: program.newest() == THIRD)
    code = copied_hex()
    if code != THIRD:
        fail("XWayland: the copy button gave %r after a pick of %s" % (code, THIRD))
    ok("XWayland: F7 and a click took %s, and the copy button gives it" % THIRD)

    desktop.cancel_pick("Escape through XWayland", press_f7)
    time.sleep(0.5)
    code = copied_hex()
    if program.history() != [THIRD] or code != THIRD:
        fail("XWayland: a cancelled pick changed the colour: %r, history %s"
             % (code, program.history()))
    ok("XWayland: Escape cancels, and the colour stays")

    desktop.change_background(FOURTH)
    desktop.pick("a second F7 through XWayland", FOURTH, press_f7)
    wait_for("the second colour in the history", lambda: program.history() == [FOURTH, THIRD])
    code = copied_hex()
    if code != FOURTH:
        fail("XWayland: the copy button gave %r after a second pick of %s" % (code, FOURTH))
    ok("XWayland: a second F7 took %s" % FOURTH)
    program.stop()

    desktop.change_background(FIRST)
    program.pick_command(desktop, FIRST)
    ok("XWayland: tintora --pick printed %s" % FIRST)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    desktop = None
    try:
        desktop = Desktop(work)
        native_wayland(desktop, binary, work)
        xwayland(desktop, binary, work)
    except CheckFailed as failure:
        print("FAIL: %s" % failure, flush=True)
        return 1
    finally:
        if desktop:
            desktop.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
