#!/usr/bin/env bash
# What a screen reader hears from the edits, over AT-SPI as it listens: a key
# that the hex edit takes back leaves no text change behind, an accepted
# digit one net change, and a selection that changes where the user is not
# (Qt clearing it as the focus leaves an edit, the copy's of the hex code)
# says nothing; nor does the window when the report pops up over it. A
# private X server and D-Bus session with the accessibility bus and the
# screen-reader flag; keys go in through xdotool.
set -euo pipefail
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/a11ysession.sh"
require_a11y_tools

session_cleanup() {
    stop_a11y_session "${program_pid:-}"
    cleanup
}
trap session_cleanup EXIT

start_xserver
export GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir/config"
start_a11y_session

"$1" >"$workdir/program.log" 2>&1 &
program_pid=$!
await_main_window
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# Where the AT-SPI helpers the checks share are.
support=$(cd "$(dirname "$0")/../support" && pwd)
PYTHONPATH="$support" timeout 120 "$python" - <<'PY' || { cat "$workdir/program.log" >&2; fail "the edits were heard wrong"; }
import subprocess
import sys

from atspibus import WAIT, Listener, find_application, find_named, text_of
import pyatspi  # after atspibus, which asks for the version of Atspi first

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True, timeout=WAIT)


class Heard(Listener):
    """Text, selection, caret and focus events, in the order they came."""

    def __init__(self):
        self.events = []
        for kind in ("object:text-changed", "object:text-selection-changed",
                     "object:text-caret-moved", "object:state-changed:focused",
                     "window:activate"):
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    def _on_event(self, event):
        self.events.append((event.type, event.source, event.detail1, event.any_data))

    def clear(self):
        self.pump()
        self.events.clear()

    def of(self, source, prefix):
        return [(kind, offset, data) for kind, who, offset, data in self.events
                if who == source and kind.startswith(prefix)]

    def caret_at(self, source, offset):
        return self.until(lambda: any(kind.startswith("object:text-caret-moved") and who == source
                                      and at == offset for kind, who, at, _ in self.events))

    def focus_on(self, name):
        control = find_named(app, name)
        return control is not None and self.until(
            lambda: control.getState().contains(pyatspi.STATE_FOCUSED))


app = find_application("tintora")
if app is None:
    print("FAIL: no tintora on the accessibility bus")
    sys.exit(1)
hex_edit = find_named(app, "Hexadecimal colour code")
heard = Heard()

# From the red slider, the hex edit is the seventh stop.
key(*["Tab"] * 6)
check(heard.focus_on("Hexadecimal colour code"), "the hex edit has the focus")

# Each case: the caret put at its place, the keys, then End as a marker: its
# caret event comes after everything the keys brought about.
CASES = [
    ("Backspace", 3, ["BackSpace"], "#FFFFFF", []),
    ("Delete", 3, ["Delete"], "#FFFFFF", []),
    ("a digit before the #", 0, ["a"], "#FFFFFF", []),
    ("a letter that is no digit", 3, ["g"], "#FFFFFF", []),
    ("Ctrl+V", 3, ["ctrl+v"], "#FFFFFF", []),
    ("the same digit", 3, ["shift+f"], "#FFFFFF", []),
    ("a digit taken", 1, ["a"], "#AFFFFF",
     [("object:text-changed:delete", 1, "F"), ("object:text-changed:insert", 1, "A")]),
]
subprocess.run(["xclip", "-selection", "clipboard"], input=b"pasted A", check=True, timeout=WAIT)
for name, caret, keys, final, expected in CASES:
    key("Home", *["Right"] * caret)
    heard.caret_at(hex_edit, caret)
    heard.clear()
    key(*keys)
    key("End")
    check(heard.caret_at(hex_edit, 7), name + ": the marker came")
    check(text_of(hex_edit) == final, name + ": the code is %r" % text_of(hex_edit))
    said = heard.of(hex_edit, "object:text-changed")
    check(said == expected, name + ": heard %r" % said)

# Tab out of an edit with its text selected, as Tab into it leaves it.
for edit_name, next_name, tabs in [("Hexadecimal colour code", "Hex to clipboard", 0),
                                   ("rgb colour code", "rgb to clipboard", 1)]:
    if tabs:
        key(*["Tab"] * tabs)
    check(heard.focus_on(edit_name), "%s has the focus" % edit_name)
    edit = find_named(app, edit_name)
    key("End", "shift+Home")
    heard.until(lambda e=edit: e.queryText().getNSelections() == 1)
    heard.clear()
    key("Tab")
    check(heard.focus_on(next_name), "Tab out of %s reaches %s" % (edit_name, next_name))
    said = heard.of(edit, "object:text-selection-changed")
    check(not said, "Tab out of %s: heard %r from it" % (edit_name, said))

# The copy of the hex code selects it where nobody is, and a new colour
# clears that selection again: neither is heard.
key("shift+Tab", "shift+Tab")
check(heard.focus_on("Hex to clipboard"), "back on Hex to clipboard")
heard.clear()
key("space")
key(*["Tab"] * 5)
check(heard.focus_on("Colour names"), "the list has the focus")
key("Down")
check(heard.until(lambda: text_of(hex_edit) != "#AFFFFF"), "the colour changed")
said = heard.of(hex_edit, "object:text-selection-changed")
check(not said, "the copy and the new colour: heard %r from the hex edit" % said)

# The report pops up over the window, which stays the active one: nothing
# says the window is activated until the report closes and the focus is
# back in it.
def menu_entries_focused():
    return [who.name for kind, who, at, _ in heard.events
            if kind.startswith("object:state-changed:focused") and at == 1
            and who.getRole() == pyatspi.ROLE_MENU_ITEM]


def activations():
    return [who.name for kind, who, _, _ in heard.events if kind.startswith("window:activate")]


heard.clear()
key("shift+F10")
check(heard.until(lambda: len(menu_entries_focused()) == 1), "the report opened")
key("Down")
check(heard.until(lambda: len(menu_entries_focused()) == 2), "the report's next entry")
check(not activations(), "while the report opened: activations %r" % activations())
key("Escape")
check(heard.until(lambda: activations() == ["Tintora"]),
      "the report closed: activations %r" % activations())

sys.exit(1 if failures else 0)
PY
