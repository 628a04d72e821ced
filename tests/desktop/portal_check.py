"""What the checks of picking through a real desktop portal share: bounded
waits, a bus monitor that sees each pick, the portal's own screenshots,
Tintora with colour memory of its own, and the picks it is put through,
once as a native Wayland client and once through XWayland.

A desktop (GNOME's, KDE's) is a subclass of Desktop that starts the
compositor and the portals and gives input: click(x, y) and key(name) with
name "F7" or "Escape", change_background(color), xwayland_environment().
"""

import os
import queue
import subprocess
import sys
import time

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

def design_points():
    """The window's points that the checks click, as the shell checks have
    them: name=value lines, a value one number or two in quotes."""
    points = {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                        "design-points.sh")
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if line and not line.startswith("#"):
                name, value = line.split("=", 1)
                numbers = tuple(int(n) for n in value.strip('"').split())
                points[name] = numbers[0] if len(numbers) == 1 else numbers
    return points


DESIGN = design_points()
SCREEN = (1280, 800)
# Far from where new windows are placed (the top left), below GNOME's top bar.
PICK_POINT = (1100, 650)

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
    """Sees, as a bus monitor, each pick the compositor is asked for (the
    call picker_rule matches) and each answer a portal request gets, without
    taking part in either."""

    def __init__(self, address, picker_rule):
        self.events = queue.Queue()
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.bus.add_filter(self._seen)
        rules = ["type='method_call'," + picker_rule,
                 "type='signal',interface='org.freedesktop.portal.Request',member='Response'"]
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                           GLib.Variant("(asu)", (rules, 0)), None,
                           Gio.DBusCallFlags.NONE, 5000, None)

    def _seen(self, _connection, message, incoming):
        if not incoming:
            return message
        kind = message.get_message_type()
        if kind == Gio.DBusMessageType.METHOD_CALL:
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


class Desktop:
    """What every desktop does alike; see the module's description."""

    compositor = None  # the process whose Xwayland the checks use
    name = "the compositor"

    def has_name(self, name):
        reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner",
                                   GLib.Variant("(s)", (name,)), None,
                                   Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]

    def allow_screenshots(self):
        # Otherwise the portal asks the user in a dialog.
        self.bus.call_sync("org.freedesktop.impl.portal.PermissionStore",
                           "/org/freedesktop/impl/portal/PermissionStore",
                           "org.freedesktop.impl.portal.PermissionStore", "SetPermission",
                           GLib.Variant("(sbssas)", ("screenshot", True, "screenshot", "", ["yes"])),
                           None, Gio.DBusCallFlags.NONE, 10000, None)

    def screenshot(self):
        """The whole screen, as a GdkPixbuf, through the portal's own
        screenshot (a desktop may take it otherwise)."""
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
            fail("the portal's screenshot failed: %r" % (answer.get("response"),))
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

    def xwayland_environment(self):
        """DISPLAY and XAUTHORITY of the compositor's Xwayland."""
        raise NotImplementedError

    def xwayland_display(self):
        """The display number of the Xwayland the compositor started."""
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
            if parent == self.compositor.pid and os.path.basename(words[0]) == b"Xwayland":
                return next(w.decode() for w in words if w.startswith(b":"))
        return None

    def pick(self, what, expected, press_f7):
        """Asks for a pick with press_f7, then clicks PICK_POINT once the
        compositor picks; returns the colour the portal answered with."""
        self.ask_for_pick(what, press_f7)
        # The compositor takes the pointer a moment after it is asked; a click
        # before that lands on the desktop, and is made again.
        for _ in range(5):
            time.sleep(0.5)
            self.click(*PICK_POINT)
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
        fail("%s: F7 did not ask %s for a pick" % (what, self.name))

    def cancel_pick(self, what, press_f7):
        self.ask_for_pick(what, press_f7)
        for _ in range(5):
            time.sleep(0.5)
            self.key("Escape")
            event = self.watch.next(3)
            if event is not None:
                break
        else:
            fail("%s: Escape never ended the pick" % what)
        if event[1][0] != 1:
            fail("%s: Escape gave the answer %d, not a cancel" % (what, event[1][0]))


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
    press_f7 = lambda: desktop.key("F7")  # noqa: E731

    desktop.pick("F7 on native Wayland", FIRST, press_f7)
    wait_for("the picked colour in the history", lambda: program.newest() == FIRST)
    ok("native Wayland: F7 and a click took %s" % FIRST)
    desktop.change_background(SECOND)
    shown = desktop.count_on_screen(FIRST)
    # The result swatch is some 96 by 33 pixels.
    if shown < 2000:
        fail("native Wayland: the window shows %s on only %d pixels" % (FIRST, shown))
    ok("native Wayland: the window shows %s (%d pixels on a screenshot)"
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
    x11 = desktop.xwayland_environment()
    tools = dict(os.environ, **x11)
    # Xwayland is running before it takes connections; the program would
    # give up on a display that does not answer yet.
    wait_for("Xwayland to answer on %s" % x11["DISPLAY"],
             lambda: subprocess.run(["xwininfo", "-root"], env=tools, capture_output=True,
                                    timeout=20).returncode == 0, 20, 0.2)
    program = Tintora(binary, work, "xwayland", dict(x11, QT_QPA_PLATFORM="xcb",
                                                     XDG_SESSION_TYPE="wayland"))
    program.environment.pop("WAYLAND_DISPLAY", None)
    program.start()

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
        # Keys that mutter injects do not reach an XWayland window, but
        # clicks do on every desktop; the copy button stands below the menu bar.
        left, top = origin()
        x_in, y_in = DESIGN["hex_copy"]
        desktop.click(left + x_in, top + DESIGN["menu_bar"] + y_in)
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


def main(make_desktop):
    """The whole check, for `<desktop>_check.py <tintora binary> <work>`:
    0 when every pick came out right, 1 when one did not."""
    binary, work = sys.argv[1], sys.argv[2]
    desktop = None
    try:
        desktop = make_desktop(work)
        native_wayland(desktop, binary, work)
        xwayland(desktop, binary, work)
    except CheckFailed as failure:
        print("FAIL: %s" % failure, flush=True)
        return 1
    finally:
        if desktop:
            desktop.stop()
    return 0
