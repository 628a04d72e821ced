"""The accessibility bus as a screen reader meets it, for the checks that
read Tintora over AT-SPI: events collected while the GLib loop is pumped,
waits that end on what was heard, and the look-ups of the application and
of its accessibles. Every wait is bounded.
"""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 15.0  # seconds; a sanitizer build answers slowly


def pump():
    """Delivers every event the bus has sent so far to the listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def until(predicate, timeout=WAIT):
    """Pumps the events until predicate gives something true, and gives
    that; or what it gives last, once the time is up."""
    end = time.monotonic() + timeout
    while True:
        pump()
        found = predicate()
        if found or time.monotonic() > end:
            return found
        time.sleep(0.02)


class Listener:
    """Base of the checks' event logs: the waits, on the log's own events."""

    pump = staticmethod(pump)

    def until(self, predicate, timeout=WAIT):
        return until(predicate, timeout)


def find_application(name, timeout=WAIT):
    """The application of that name on the bus, once it has come; or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def find(root, predicate):
    """The nearest accessible under root for which predicate holds, or None."""
    return pyatspi.findDescendant(root, predicate, breadth_first=True)


def find_named(root, name):
    return find(root, lambda accessible: accessible.name == name)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)
