"""A screen reader's walk through Tintora, over AT-SPI as Orca makes it.

Run by tests/e2e/accessibility.sh inside a private D-Bus session with the
accessibility bus up, the screen-reader flag set and the program started.
Keys go in through xdotool, as a user types them; everything is read back
from the accessibility bus. Every wait is bounded.
"""

import os
import re
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from atspibus import WAIT, Listener, find, find_application, find_named, text_of  # noqa: E402

WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT,
                pyatspi.ROLE_INTERNAL_FRAME}

HELP_PARAGRAPHS_START = [
    "This application allows to get RGB color code for HTML pages.",
    "Three track bars is used for red, green and blue colors.",
    "The resulting color is shown in edit righter of the track bars.",
    "The hex format is preceded by means # character.",
    "Each format may be saved in clipboard by means corresponding button.",
    "The rgb format can not edit.",
    "By default the panel of this application is placed on top of all other windows.",
    "147 color names are defined in the HTML and CSS color specification",
]

# The fourteen tab stops in order: role, name, and the value (sliders) or
# text (edits) a listener hears; None where the control has neither.
TAB_STOPS = [
    (pyatspi.ROLE_SLIDER, "Red intensity", 255),
    (pyatspi.ROLE_SLIDER, "Green intensity", 255),
    (pyatspi.ROLE_SLIDER, "Blue intensity", 255),
    (pyatspi.ROLE_TEXT, "Red intensity value", "255"),
    (pyatspi.ROLE_TEXT, "Green intensity value", "255"),
    (pyatspi.ROLE_TEXT, "Blue intensity value", "255"),
    (pyatspi.ROLE_TEXT, "Hexadecimal colour code", "#FFFFFF"),
    (pyatspi.ROLE_PUSH_BUTTON, "Hex to clipboard", None),
    (pyatspi.ROLE_TEXT, "rgb colour code", "rgb(255,255,255)"),
    (pyatspi.ROLE_PUSH_BUTTON, "rgb to clipboard", None),
    (pyatspi.ROLE_PUSH_BUTTON, "Exit", None),
    (pyatspi.ROLE_CHECK_BOX, "Top on all window", None),
    (pyatspi.ROLE_LIST, "Colour names", None),
    (pyatspi.ROLE_PUSH_BUTTON, "Color name to clipboard", None),
]

# Rows of the key list that a user must find there.
KEY_ROWS = [
    "F1 — Open the help window",
    "F7 — Pick a colour from the screen",
    "Ctrl+M — Open the colour report, from any control",
    "Ctrl+Shift+V — Paste a colour from the clipboard",
]

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def fatal(what):
    print("FAIL: " + what, flush=True)
    sys.exit(1)


class Events(Listener):
    """Focus and caret events, collected while the GLib loop is pumped."""

    def __init__(self):
        self.focused = []
        self.carets = []
        self.notices = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self._on_caret, "object:text-caret-moved")
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")

    def _on_focus(self, event):
        if event.detail1 == 1:
            self.focused.append(event.source)

    def _on_caret(self, event):
        self.carets.append((event.source, event.detail1))

    def _on_showing(self, event):
        # What a screen reader speaks of its own accord: a notification that
        # appears. Its text is read at once, before the next one replaces it.
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.notices.append(event.source.name)

    def next_notice(self, timeout=WAIT):
        found = self.until(lambda: self.notices, timeout)
        return self.notices.pop(0) if found else None

    def next_focus(self, timeout=WAIT):
        """The next object that gains the focus, or None."""
        found = self.until(lambda: self.focused, timeout)
        return self.focused.pop(0) if found else None

    def drain(self):
        self.pump()
        self.focused.clear()
        self.carets.clear()
        self.notices.clear()


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True, timeout=WAIT)


# Roles are compared by number: their names are only what libatspi prints,
# and change between its versions (ROLE_PUSH_BUTTON is "push button" in 2.46
# and "button" in 2.56).
def role(accessible):
    return accessible.getRole()


def role_name(accessible):
    return accessible.getRoleName()


def states(accessible):
    return accessible.getState()


def gone(accessible):
    """Whether a window is closed: hidden, or freed with its accessible."""
    if accessible is None:
        return True
    try:
        state = states(accessible)
        return state.contains(pyatspi.STATE_DEFUNCT) or not state.contains(pyatspi.STATE_SHOWING)
    except Exception:  # the object is gone from the bus
        return True


def role_chain(accessible):
    """The accessible's ancestors below the application, nearest first."""
    chain = []
    node = accessible.parent
    while node is not None and role(node) != pyatspi.ROLE_APPLICATION:
        chain.append(node)
        node = node.parent
    return chain


def sits_in_frame(chain):
    """Whether the outermost ancestor is a frame, with no other window between."""
    return (bool(chain) and role(chain[-1]) == pyatspi.ROLE_FRAME
            and not any(role(node) in WINDOW_ROLES for node in chain[:-1]))


def chain_names(chain):
    return " > ".join(role_name(node) for node in chain)


def check_stop(index, accessible, expected):
    want_role, want_name, want_value = expected
    label = "stop %d %r" % (index + 1, want_name)
    if not check(accessible is not None, label + " received the focus"):
        return
    check(role(accessible) == want_role and accessible.name == want_name,
          "%s announced as [%s] %r" % (label, role_name(accessible), accessible.name))
    check(states(accessible).contains(pyatspi.STATE_FOCUSED), label + " is focused")
    if want_role == pyatspi.ROLE_SLIDER:
        value = accessible.queryValue().currentValue
        check(value == want_value, "%s value %s" % (label, value))
    elif want_role == pyatspi.ROLE_TEXT:
        check(text_of(accessible) == want_value, "%s text %r" % (label, text_of(accessible)))
    chain = role_chain(accessible)
    check(sits_in_frame(chain),
          "%s sits in the frame with no window role between: %s" % (label, chain_names(chain)))


def walk_tab_stops(events, window):
    # The keyboard starts at the red slider; a full round of Tab comes back.
    start = find_named(window, "Red intensity")
    check(start is not None and states(start).contains(pyatspi.STATE_FOCUSED),
          "the red slider has the focus at start")
    check_stop(0, start, TAB_STOPS[0])
    events.drain()
    for index in list(range(1, len(TAB_STOPS))) + [0]:
        key("Tab")
        focused = events.next_focus()
        check_stop(index, focused, TAB_STOPS[index])
        # The list's focus is followed by its selected entry's.
        if focused is not None and role(focused) == pyatspi.ROLE_LIST:
            entry = events.next_focus()
            check(entry is not None and role(entry) == pyatspi.ROLE_LIST_ITEM and entry.name == "White",
                  "tabbing into the list announces the selected entry: %r"
                  % (entry.name if entry else None))
            if entry is not None:
                check(entry.description == "#FFFFFF",
                      "the entry's description is its code: %r" % entry.description)
                check(entry.parent is not None and role(entry.parent) == pyatspi.ROLE_LIST,
                      "the entry is a child of the list")


def walk_the_list(events, window):
    listbox = find(window, lambda a: role(a) == pyatspi.ROLE_LIST)
    events.drain()
    # From the red slider, Shift+Tab twice is the list's neighbour... simpler:
    # tab forward to it.
    for _ in range(12):
        key("Tab")
    events.until(lambda: any(role(a) == pyatspi.ROLE_LIST_ITEM for a in events.focused))
    events.drain()
    key("Down")
    entry = events.next_focus()
    check(entry is not None and entry.name == "WhiteSmoke" and entry.description == "#F5F5F5",
          "Down in the list says the next entry and its code: %r %r"
          % (entry.name if entry else None, entry.description if entry else None))
    key("Up")
    entry = events.next_focus()
    check(entry is not None and entry.name == "White", "Up goes back to White")
    check(listbox is not None and listbox.childCount == 147, "the list has 147 entries")


def window_id():
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tintora$"],
                            capture_output=True, text=True, timeout=WAIT)
    return result.stdout.split()


def stays_on_top(window):
    result = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"],
                            capture_output=True, text=True, timeout=WAIT)
    return "_NET_WM_STATE_ABOVE" in result.stdout


def toggle_on_top(events, window):
    ids = window_id()
    check(len(ids) == 1, "one Tintora window: %s" % ids)
    check(stays_on_top(ids[0]), "the window starts on top")
    # The focus stands on the list now; Shift+Tab reaches the check box.
    events.drain()
    key("shift+Tab")
    box = events.next_focus()
    check(box is not None and role(box) == pyatspi.ROLE_CHECK_BOX, "Shift+Tab reaches the check box")
    key("space")
    check(events.until(lambda: not stays_on_top(ids[0])), "unchecked, the window leaves the top")
    check(window_id() == ids, "unchecking keeps the X window: %s" % window_id())
    key("space")
    check(events.until(lambda: stays_on_top(ids[0])), "checked again, the window is on top")
    check(window_id() == ids, "checking keeps the X window: %s" % window_id())
    check(box is not None and states(box).contains(pyatspi.STATE_CHECKED)
          and states(box).contains(pyatspi.STATE_FOCUSED),
          "the check box is checked and still focused")
    events.drain()
    key("Tab")
    after = events.next_focus()
    check(after is not None and role(after) == pyatspi.ROLE_LIST,
          "after two toggles Tab still reports the focus: %r" % (after.name if after else None))
    entry = events.next_focus()
    check(entry is not None and entry.name == "White", "and the selected entry")


def read_help(events, app, window):
    menu_item = find(window, lambda a: role(a) == pyatspi.ROLE_MENU_ITEM and a.name == "Help")
    if not check(menu_item is not None, "the Help menu item is there"):
        return
    x, y, width, height = menu_item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    events.drain()
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                    "click", "1"], check=True, timeout=WAIT)
    text = events.until(lambda: next((a for a in events.focused if a.name == "Help text"), None))
    if not check(text is not None, "the help text takes the focus when the window opens"):
        return
    chain = role_chain(text)
    check(bool(chain) and role(chain[-1]) == pyatspi.ROLE_FRAME and text.parent is not None,
          "the help text sits in a frame: %s" % chain_names(chain))
    frame = text
    while frame is not None and role(frame) != pyatspi.ROLE_FRAME:
        frame = frame.parent
    check(frame is not None and frame.name == "Help", "the help window is the frame 'Help'")
    check(role(text) == pyatspi.ROLE_TEXT and states(text).contains(pyatspi.STATE_READ_ONLY)
          and not states(text).contains(pyatspi.STATE_EDITABLE)
          and states(text).contains(pyatspi.STATE_MULTI_LINE),
          "the help text is read-only, multi-line text")
    whole = text_of(text)
    paragraphs = [p for p in whole.split("\n") if p]
    check(len(paragraphs) == 8, "the text interface gives eight paragraphs (%d)" % len(paragraphs))
    for number, (paragraph, start) in enumerate(zip(paragraphs, HELP_PARAGRAPHS_START), 1):
        check(paragraph.startswith(start), "paragraph %d reads %r..." % (number, paragraph[:40]))
    check(whole.endswith("may be copied into clipboard by means corresponding button."),
          "the text reads to its very end")

    ask_every_boundary(text, "help text")
    reader = text.queryText()
    check(reader.caretOffset == 0, "the caret starts at the beginning")
    line = reader.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    check(line.strip() == paragraphs[0], "the first line is the first paragraph")
    events.drain()
    for number in range(2, 9):
        key("Down")
        moved = events.until(lambda: events.carets)
        offset = moved[-1][1] if moved else -1
        events.carets.clear()
        line = reader.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        check(line.strip() == paragraphs[number - 1].strip(),
              "Down moves the caret to paragraph %d (offset %d)" % (number, offset))
    events.drain()
    key("Escape")
    closed = events.until(lambda: gone(frame))
    check(bool(closed), "Escape closes the help window")
    back = events.next_focus()
    check(back is not None, "the focus returns to the main window: %r"
          % (back.name if back else None))


TEXT_BOUNDARIES = [
    ("char", pyatspi.TEXT_BOUNDARY_CHAR),
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
]
GRANULARITIES = [("char", Atspi.TextGranularity.CHAR), ("word", Atspi.TextGranularity.WORD),
                 ("sentence", Atspi.TextGranularity.SENTENCE),
                 ("line", Atspi.TextGranularity.LINE),
                 ("paragraph", Atspi.TextGranularity.PARAGRAPH)]
# Seconds: the slowest answer of a whole walk takes about 0.01 s, and well
# under 0.2 s on a loaded machine. The bus gives up on a call after as long,
# so that a program that froze is a failure that names the query that froze
# it, not a walk that hangs.
ANSWER_WITHIN = 2.0
Atspi.set_timeout(int(ANSWER_WITHIN * 1000), int(ANSWER_WITHIN * 1000))
slowest = [0.0, ""]


class Watchdog:
    """Ends the walk with a message when one call blocks past the bus's own
    timeout: a call that libatspi does not bound must not hang it either."""

    def __init__(self, what):
        self.timer = threading.Timer(ANSWER_WITHIN * 5, self._expired, (what,))

    @staticmethod
    def _expired(what):
        print("FAIL: %s never answered" % what, flush=True)
        os._exit(1)

    def __enter__(self):
        self.timer.start()

    def __exit__(self, *_):
        self.timer.cancel()


def answered(query, what):
    """Runs one text query; a query that never answers ends the walk, since
    the program that froze answers nothing more."""
    start = time.monotonic()
    try:
        with Watchdog(what):
            result = query()
    except GLib.Error as error:
        # A method the toolkit does not offer is an answer too; a timeout is not.
        if any(sign in str(error) for sign in ("imeout", "NoReply", "Did not receive a reply")):
            fatal("%s did not answer within %.0f s: %s" % (what, ANSWER_WITHIN, error))
        result = None
    took = time.monotonic() - start
    if took > ANSWER_WITHIN:
        fatal("%s took %.1f s" % (what, took))
    if took > slowest[0]:
        slowest[:] = [took, what]
    return result


def offset_classes(whole, caret):
    """The offsets a screen reader asks at: both ends, inside, the end of a
    word, the last character, the caret, and those just outside the text."""
    length = len(whole)
    word_end = next((i for i in range(1, length + 1) if whole[i - 1].isalnum()
                     and (i == length or not whole[i].isalnum())), length)
    offsets = {"start": 0, "inside": min(1, length), "middle": length // 2,
               "word end": word_end, "last": max(length - 1, 0), "length": length,
               "caret": caret, "past the end": length + 1, "-1": -1}
    classes = {}
    for name, offset in offsets.items():
        classes.setdefault(offset, name)
    return sorted(classes.items())


def consistent(answer, whole):
    """Whether a (text, start, end) answer is a piece of the whole text where
    it says it is."""
    if answer is None:
        return True
    text, start, end = answer[0], answer[1], answer[2]
    if (start, end) == (0, 0) or (start, end) == (-1, -1):
        return text == ""
    return 0 <= start <= end <= len(whole) and text == whole[start:end]


def ask_every_boundary(accessible, label):
    """What a screen reader asks on every caret move: the character, word,
    sentence and line before, at and after each class of offset, the same by
    granularity, the text, the selection and the attributes there."""
    reader = answered(accessible.queryText, "%s: its text interface" % label)
    length = answered(lambda: reader.characterCount, "%s: its length" % label)
    whole = answered(lambda: reader.getText(0, -1), "%s: its text" % label) or ""
    caret = answered(lambda: reader.caretOffset, "%s: its caret" % label)
    protected = role(accessible) == pyatspi.ROLE_PASSWORD_TEXT
    check(protected or len(whole) == length,
          "%s: the text %r is as long as it says (%d)" % (label, whole[:40], length))
    count = 0
    wrong = []
    for offset, kind in offset_classes(whole, caret):
        where = "%s: offset %d (%s)" % (label, offset, kind)
        for name, boundary in TEXT_BOUNDARIES:
            for side, query in (("before", reader.getTextBeforeOffset),
                                ("at", reader.getTextAtOffset),
                                ("after", reader.getTextAfterOffset)):
                answer = answered(lambda: query(offset, boundary),
                                  "%s: %s %s" % (where, name, side))
                count += 1
                if not protected and not consistent(answer, whole):
                    wrong.append("%s %s %s: %r" % (where, name, side, tuple(answer)))
        for name, granularity in GRANULARITIES:
            answered(lambda: Atspi.Text.get_string_at_offset(accessible, offset, granularity),
                     "%s: string by %s" % (where, name))
            count += 1
        answered(lambda: reader.getText(offset, -1), where + ": text from there")
        answered(lambda: reader.getNSelections(), where + ": selection count")
        answered(lambda: reader.getSelection(0), where + ": selection")
        run = answered(lambda: reader.getAttributeRun(offset, True), where + ": attribute run")
        count += 4
        if run is not None and 0 <= offset < length:
            # An empty run at a character costs a screen reader that
            # character: it reads up to where the run ends.
            if not run[1] <= offset < run[2]:
                wrong.append("%s: attribute run %d-%d" % (where, run[1], run[2]))
        if 0 <= offset < length and not protected:
            char = answered(lambda: reader.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_CHAR),
                            where + ": char at")
            if tuple(char) != (whole[offset], offset, offset + 1):
                wrong.append("%s: char at %r" % (where, tuple(char)))
    check(not wrong, "%s answers all %d text queries in place%s"
          % (label, count, "" if not wrong else ": " + "; ".join(wrong[:6])))
    return count


def has_text(accessible):
    try:
        return "Text" in accessible.get_interfaces()
    except GLib.Error:
        return False


def texts_of(window):
    """The window's descendants with the text interface. A view may list a
    child it cannot give (Qt's file list does, for a cell of an empty
    directory): the walk goes past it."""
    found, pending = [], [window]
    while pending:
        node = pending.pop(0)
        if node is not window and has_text(node):
            found.append(node)
        pending.extend(child for child in node if child is not None)
    return found


def ask_every_text(window, label, at_least=1):
    """Every object of a window that has the text interface, every query:
    the stock dialogs' texts as much as the program's own."""
    if window is None:
        fatal("%s: there is no window to read" % label)
    found = texts_of(window)
    if has_text(window):
        found.insert(0, window)
    check(len(found) >= at_least, "%s has %d texts (at least %d)" % (label, len(found), at_least))
    count = 0
    for accessible in found:
        name = accessible.name or accessible.getRoleName()
        count += ask_every_boundary(accessible, "%s, %s %r" % (label, role_name(accessible), name))
    print("%s: %d texts asked %d queries; the slowest answer %.3f s (%s)"
          % (label, len(found), count, slowest[0], slowest[1]), flush=True)


def read_by_word(window):
    """The queries that froze the program, with the answers they must give."""
    red = find_named(window, "Red intensity value")
    hexcode = find_named(window, "Hexadecimal colour code")
    rgb = find_named(window, "rgb colour code")
    for accessible, label in ((red, "red edit"), (hexcode, "hex edit"), (rgb, "rgb edit")):
        if check(accessible is not None, "the %s is there" % label):
            ask_every_boundary(accessible, label)
    if red is not None:
        word = answered(lambda: red.queryText().getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_WORD_START),
                        "red edit: word at its end")
        check(tuple(word) == ("255", 0, 3), "the word at the end of 255 is 255: %r" % (word,))
    if hexcode is not None:
        word = answered(
            lambda: hexcode.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_WORD_START),
            "hex edit: word at its start")
        check(tuple(word) == ("#", 0, 1), "the item at the start of #FFFFFF is #: %r" % (word,))


def focus_on(events, window, name):
    control = find_named(window, name)
    if not check(control is not None, "%r is there" % name):
        return None
    control.queryComponent().grabFocus()
    events.until(lambda: states(control).contains(pyatspi.STATE_FOCUSED))
    events.drain()
    return control


def reach_by_keyboard(events, window):
    """The colour report and help, which no tab stop leads to."""
    for name, menu_key in (("Red intensity", "shift+F10"), ("Top on all window", "Menu")):
        control = focus_on(events, window, name)
        if control is None:
            continue
        key(menu_key)
        item = events.next_focus()
        check(item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM
              and item.name == "Pick a colour from the screen" and item.getIndexInParent() == 0,
              "%s on %r enters the report at its first entry: %r"
              % (menu_key, name, item.name if item else None))
        events.drain()
        key("Escape")
        # The control never lost Qt's focus, and is told focused again once
        # the menu has gone: the window's activation alone, which can reach
        # a screen reader before the menu's end, would leave it naming the
        # window and not where the keys go.
        back = events.until(lambda: gone(item) and any(
            f.name == name and states(f).contains(pyatspi.STATE_FOCUSED) for f in events.focused))
        check(bool(back), "Escape closes the menu and %r is told focused again" % name)

    # An entry chosen by keyboard copies its line, and says so.
    if focus_on(events, window, "Hexadecimal colour code") is not None:
        key("ctrl+m")
        first = events.next_focus()
        check(first is not None and first.getRole() == pyatspi.ROLE_MENU_ITEM,
              "Ctrl+M in the hex edit opens the report")
        key("Down")
        entry = events.next_focus()
        check(entry is not None and entry.name.startswith("Nearest name: "),
              "Down reaches the nearest name: %r" % (entry.name if entry else None))
        key("Return")
        notice = events.next_notice()
        check(entry is not None and notice == "Copied " + entry.name,
              "choosing it is confirmed: %r" % notice)

    if focus_on(events, window, "Red intensity") is not None:
        key("F1")
        text = events.until(lambda: next((a for a in events.focused if a.name == "Help text"),
                                         None))
        check(text is not None, "F1 opens the help window with its text focused")
        key("Escape")
        back = events.until(lambda: next((a for a in events.focused if a.name == "Red intensity"),
                                         None))
        check(back is not None, "Escape closes it and the red slider has the focus again")


def shown_window(events, app, name, what):
    """The application's window of that name once it shows. A modal dialog's
    objects reach the bus only after the dialog has shown, a while after the
    key that opens it; one that never shows ends the walk, as every later
    step would read nothing and pass."""
    window = events.until(lambda: next((w for w in app if w is not None and w.name == name
                                        and states(w).contains(pyatspi.STATE_SHOWING)), None))
    if window is None:
        fatal("%s never showed a window %r; the application shows %s"
              % (what, name, [(role_name(w), w.name) for w in app
                              if w is not None and not gone(w)]))
    return window


def menu_entry(events, name, what):
    """Moves down the open menu to the entry called name, with the arrow as a
    user does, and fails loudly where the entry cannot be reached."""
    for _ in range(40):
        key("Down")
        entry = events.next_focus()
        if entry is None:
            fatal("%s: Down in the menu moved the focus nowhere, on the way to %r" % (what, name))
        if entry.name == name:
            return entry
    fatal("%s: %r is not reached by Down" % (what, name))


def open_report(events, window, what):
    if focus_on(events, window, "Red intensity") is None:
        fatal("%s: the red slider is gone" % what)
    key("shift+F10")
    first = events.next_focus()
    if first is None or first.getRole() != pyatspi.ROLE_MENU_ITEM:
        fatal("%s: Shift+F10 did not open the report" % what)
    return first


def open_submenu(events, entry_name, what):
    """Enters the open report's submenu of that name with Right, the key that
    enters a submenu. The submenu hangs under its entry, not under the
    application; it may hold no entry the arrows stop at, so it is found
    there rather than by the focus."""
    entry = menu_entry(events, entry_name, what)
    events.drain()
    key("Right")

    def shown_submenu():
        return next((child for child in entry if child is not None and not gone(child)), None)
    submenu = events.until(shown_submenu)
    if submenu is None:
        fatal("%s: Right on %r opened no submenu" % (what, entry_name))
    # Its first entry takes the focus, greyed or not (a greyed one is read
    # as such); the walk goes on from there, not one step behind.
    if not events.until(lambda: any(f.parent == submenu for f in events.focused)):
        fatal("%s: entering %r focused none of its entries" % (what, entry_name))
    events.drain()
    return submenu


def close_dialog(events, dialog, what):
    key("Escape")
    if not events.until(lambda: gone(dialog)):
        fatal("Escape did not close %s" % what)
    events.drain()


def every_window_texts(events, app, window):
    """Every window and dialog that the keyboard opens, and in each every
    object with the text interface asked every query."""
    ask_every_text(window, "the main window", at_least=5)

    if focus_on(events, window, "Red intensity") is None:
        fatal("the red slider is gone")
    key("F1")
    help_window = shown_window(events, app, "Help", "F1")
    ask_every_text(help_window, "the help window")
    close_dialog(events, help_window, "the help window")

    first = open_report(events, window, "the report")
    ask_every_text(first.parent, "the report", at_least=0)
    recent = open_submenu(events, "Recent colours", "Recent colours")
    ask_every_text(recent, "Recent colours", at_least=0)
    key("Escape")
    events.until(lambda: gone(recent))
    key("Escape")
    events.until(lambda: gone(first.parent))

    open_report(events, window, "Saved colours")
    saved = open_submenu(events, "Saved colours", "Saved colours")
    ask_every_text(saved, "Saved colours", at_least=0)
    menu_entry(events, "Save colour…", "Saved colours")
    key("Return")
    dialog = shown_window(events, app, "Save colour", "Save colour…")
    ask_every_text(dialog, "the Save colour dialog")
    close_dialog(events, dialog, "the Save colour dialog")

    open_report(events, window, "Export colours…")
    open_submenu(events, "Saved colours", "Export colours…")
    menu_entry(events, "Export colours…", "Saved colours")
    key("Return")
    dialog = shown_window(events, app, "Export colours", "Export colours…")
    ask_every_text(dialog, "the Export colours dialog")
    close_dialog(events, dialog, "the Export colours dialog")


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=WAIT)


def to_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True,
                   timeout=WAIT)


def show_colour(events, window, code):
    """Brings a colour in by pasting its code (Ctrl+Shift+V), as a user
    does, and waits till the swatch shows it."""
    if focus_on(events, window, "Red intensity") is None:
        fatal("showing %s: the red slider is gone" % code)
    to_clipboard(code)
    key("ctrl+shift+v")
    swatch = find(window, lambda a: a.name.startswith("Resulting colour "))
    if not events.until(lambda: swatch.name == "Resulting colour " + code):
        fatal("pasting %s left the swatch at %r" % (code, swatch.name))


def has_role(accessible, wanted):
    """Whether it has that role; an object freed since its event has none."""
    try:
        return role(accessible) == wanted
    except GLib.Error:
        return False


def greyed(entry):
    return not states(entry).contains(pyatspi.STATE_ENABLED)


def announced(events, what, expected):
    """The next notification a screen reader hears, which must be that one."""
    notice = events.next_notice()
    check(notice == expected, "%s is announced %r: %r" % (what, expected, notice))
    return notice


def choose(events, window, entry_name, what, submenus=()):
    """Opens the report from the red slider, enters the submenus by Right
    and presses Return on the entry, every move by keyboard."""
    open_report(events, window, what)
    for submenu in submenus:
        open_submenu(events, submenu, what)
    menu_entry(events, entry_name, what)
    events.drain()
    key("Return")


def menu_closed(events, entry, what):
    menu = entry.parent
    key("Escape")
    if not events.until(lambda: gone(menu)):
        fatal("%s: Escape did not close the menu" % what)


def actions_are_announced(events, app, window, files):
    """Every action that changes something unseen says what it did, heard as
    a screen reader hears it: a notification appears with the words as its
    name. The greyed entries on the way are reached by the arrows."""
    swatch = find(window, lambda a: a.name.startswith("Resulting colour "))

    # A mid grey background, on which no text colour reaches AAA: the
    # greyed suggestion is a stop of the arrows, read as greyed.
    show_colour(events, window, "#777777")
    choose(events, window, "Use as background", "Use as background")
    announced(events, "'Use as background'", "Background #777777")
    open_report(events, window, "a greyed suggestion")
    aaa = menu_entry(events, "AAA: no colour passes", "a greyed suggestion")
    check(greyed(aaa), "'AAA: no colour passes' is reached by Down and read as greyed")
    menu_closed(events, aaa, "a greyed suggestion")

    show_colour(events, window, "#FFD700")
    choose(events, window, "Use as background", "Use as background")
    announced(events, "'Use as background'", "Background #FFD700")
    show_colour(events, window, "#4682B4")
    choose(events, window, "Swap text and background", "Swap")
    announced(events, "'Swap text and background'", "Swapped: text #FFD700, background #4682B4")
    check(events.until(lambda: swatch.name == "Resulting colour #FFD700"),
          "the swap shows the former background: %r" % swatch.name)

    for name, code in (("Gold", "#FFD700"), ("SteelBlue", "#4682B4")):
        show_colour(events, window, code)
        choose(events, window, "Save colour…", "Save colour…", ["Saved colours"])
        dialog = shown_window(events, app, "Save colour", "Save colour…")
        field = events.until(lambda: next((a for a in events.focused
                                           if has_role(a, pyatspi.ROLE_TEXT)), None))
        check(field is not None and text_of(field) == name,
              "the Save dialog offers %r: %r" % (name, text_of(field) if field else None))
        events.drain()
        key("Return")
        check(events.until(lambda: gone(dialog)), "Return in the Save dialog closes it")
        announced(events, "saving %s" % code, "Saved " + name)

    choose(events, window, "Clear history", "Clear history", ["Recent colours"])
    announced(events, "'Clear history'", "History cleared")
    open_report(events, window, "an empty history")
    recent = open_submenu(events, "Recent colours", "an empty history")
    for name in ("Clear history", "No colours yet"):
        key("Down")
        entry = events.next_focus()
        check(entry is not None and entry.name == name and entry.parent == recent and greyed(entry),
              "Down in an empty 'Recent colours' reaches the greyed %r: %r"
              % (name, entry.name if entry else None))
    key("Escape")
    events.until(lambda: gone(recent))
    key("Escape")

    choose(events, window, "Export colours…", "Export colours…", ["Saved colours"])
    dialog = shown_window(events, app, "Export colours", "Export colours…")
    events.until(lambda: any(has_role(a, pyatspi.ROLE_TEXT) for a in events.focused))
    events.drain()
    key("Return")
    check(events.until(lambda: gone(dialog)), "Return in the Export dialog closes it")
    announced(events, "the export", "Exported 2 colours to colours.css")
    written = os.path.join(files, "colours.css")
    content = open(written, encoding="utf-8").read() if os.path.exists(written) else ""
    check("#FFD700" in content.upper() and "#4682B4" in content.upper(),
          "the export wrote both saved colours to %s" % written)

    choose(events, window, "#FFD700 Gold", "Remove a saved colour",
           ["Saved colours", "Remove a saved colour"])
    announced(events, "'Remove a saved colour'", "Removed Gold")

    # A channel edit that puts what was typed right says so, typed or pasted.
    red = focus_on(events, window, "Red intensity value")
    if red is not None:
        key("ctrl+a")
        typed("300")
        announced(events, "typing 300 into the red edit", "Red 255: 300 is more than 255")
        check(text_of(red) == "255", "the red edit reads 255: %r" % text_of(red))
    green = focus_on(events, window, "Green intensity value")
    if green is not None:
        to_clipboard("abc")
        key("ctrl+a")
        key("ctrl+v")
        announced(events, "pasting abc into the green edit",
                  "Green 255: abc is not a number from 0 to 255")


def enter_presses_buttons(events, window):
    """Enter on a focused button does what Space does."""
    code = text_of(find_named(window, "Hexadecimal colour code"))
    if focus_on(events, window, "Hex to clipboard") is not None:
        key("Return")
        announced(events, "Enter on 'Hex to clipboard'", "Copied " + code)


def key_list_is_read(events, app, window):
    """'Keyboard shortcuts…' opens a list a screen reader reads row by row,
    and Escape closes it."""
    choose(events, window, "Keyboard shortcuts…", "Keyboard shortcuts…")
    keys = shown_window(events, app, "Keyboard shortcuts", "Keyboard shortcuts…")
    row = events.until(lambda: next((a for a in events.focused
                                     if has_role(a, pyatspi.ROLE_LIST_ITEM)), None))
    listbox = find(keys, lambda a: role(a) == pyatspi.ROLE_LIST)
    rows = [child.name for child in listbox] if listbox is not None else []
    print("the key list: %s" % rows, flush=True)
    for line in KEY_ROWS:
        check(line in rows, "the key list has the row %r" % line)
    check(row is not None and rows and row.name == rows[0],
          "the list takes the focus on its first row: %r" % (row.name if row else None))
    events.drain()
    key("Down")
    second = events.next_focus()
    check(second is not None and len(rows) > 1 and second.name == rows[1],
          "Down reads the next row: %r" % (second.name if second else None))
    key("Escape")
    check(events.until(lambda: gone(keys)), "Escape closes the key list")
    back = events.next_focus()
    check(back is not None and back.name == "Red intensity",
          "the focus goes back to the red slider: %r" % (back.name if back else None))


def colour_vision_is_read(events, app, window):
    """The pair's Colour vision submenu, entered by Right: each deficiency's
    pair read as menu entries, with its codes, ratio and APCA Lc; red on
    black warns that a protan eye loses AA."""
    show_colour(events, window, "#000000")
    choose(events, window, "Use as background", "a black background")
    announced(events, "'Use as background'", "Background #000000")
    show_colour(events, window, "#FF0000")
    open_report(events, window, "colour vision")
    submenu = open_submenu(events, "Colour vision", "colour vision")
    names = [child.name for child in submenu if child is not None and not gone(child)]
    check("Protan: #6D5F00 on #000000: 3.29:1 AA large, UI" in names,
          "the submenu reads the protan pair: %r" % names)
    check("Warning: protan misses AA and Lc 30, which normal vision passes" in names,
          "the submenu reads the warning: %r" % names)
    check(any(n.startswith("Achromatopsia: APCA Lc ") for n in names),
          "the submenu reads achromatopsia's APCA line: %r" % names)
    key("Escape")
    key("Escape")
    check(events.until(lambda: gone(submenu)), "Escape closes the colour vision submenu")
    events.drain()


def colour_space_is_read(events, app, window):
    """F8: the colour space window, named; its plane focused, saying its
    lightness, chroma and hue; an arrow that moves the point is told with
    the code and the contrast; the hue strip the next tab stop, a slider of
    degrees; Escape closes it."""
    if focus_on(events, window, "Red intensity") is None:
        return
    key("F8")
    space = shown_window(events, app, "Colour space", "F8")
    check(role(space) == pyatspi.ROLE_FRAME, "the colour space window is a frame: %s"
          % role_name(space))
    plane = events.until(lambda: next((a for a in events.focused
                                       if a.name == "Lightness and chroma"), None))
    if not check(plane is not None, "the plane has the focus"):
        return
    check(role(plane) == pyatspi.ROLE_COLOR_CHOOSER, "the plane is a colour chooser: %s"
          % role_name(plane))
    point = re.compile(r"Lightness \d+ %, chroma \d\.\d{3}, hue \d+\u00b0$")
    before = plane.description
    check(point.match(before) is not None, "the plane says its point: %r" % before)
    events.drain()
    # A step that the plane's bottom edge cannot stop.
    step = "Up" if before.startswith("Lightness 0 %") else "Down"
    key(step)
    notice = events.next_notice()
    after = plane.description
    check(after != before and point.match(after) is not None,
          "%s changes the point: %r" % (step, after))
    check(notice is not None and notice.startswith(after + ", #") and ", On #" in notice
          and ", APCA Lc " in notice, "the change is told with code and contrast: %r" % notice)
    events.drain()
    key("Tab")
    strip = events.next_focus()
    check(strip is not None and role(strip) == pyatspi.ROLE_SLIDER and strip.name == "Hue",
          "Tab reaches the hue strip, a slider: %r" % (strip.name if strip else None))
    if strip is not None:
        value = strip.queryValue()
        check(value.minimumValue == 0 and value.maximumValue == 359,
              "the strip runs from 0 to 359: %r to %r" % (value.minimumValue, value.maximumValue))
    # Past the texts and the check box: "Seen as", a combo box named, on
    # Linux, by the vision it shows, as Qt names combo boxes there (its label
    # is a relation).
    seen = None
    passed = []
    for _ in range(6):
        key("Tab")
        seen = events.next_focus()
        passed.append((seen.name, role_name(seen)) if seen is not None else None)
        if seen is None or has_role(seen, pyatspi.ROLE_COMBO_BOX):
            break
    check(seen is not None and has_role(seen, pyatspi.ROLE_COMBO_BOX)
          and seen.name == "normal vision",
          "Tab reaches the Seen as combo box, showing normal vision: %r" % passed)
    key("Escape")
    check(events.until(lambda: gone(space)), "Escape closes the colour space window")


def copies_are_confirmed(events, window):
    code = text_of(find_named(window, "Hexadecimal colour code"))
    rgb = text_of(find_named(window, "rgb colour code"))
    for button, copied in (("Hex to clipboard", code), ("rgb to clipboard", rgb),
                           ("Color name to clipboard", "White")):
        if focus_on(events, window, button) is None:
            continue
        key("space")
        notice = events.next_notice()
        check(notice == "Copied " + copied, "%r is confirmed: %r" % (button, notice))


def picker_speaks(events, app, window):
    """F7: the picker says what it is and the colour under the pointer; a
    pick says the colour taken."""
    if focus_on(events, window, "Red intensity") is None:
        return
    key("F7")
    picker_is_heard(events, app)


def picker_is_heard(events, app):
    """The picker, however it was started: named by what it does, the colour
    under the pointer as its description, each arrow and the pick said."""
    instructions = "Pick a colour from the screen: arrows move, Enter takes, Escape cancels"
    picker = events.until(lambda: next((w for w in app if w is not None
                                        and w.name == instructions
                                        and states(w).contains(pyatspi.STATE_SHOWING)), None))
    if not check(picker is not None, "the picker shows, named by what it does"):
        return
    check(picker.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW),
          "the picker is a window: %s" % picker.getRoleName())
    events.until(lambda: picker.description.startswith("#"))
    check(picker.description.startswith("#"),
          "it describes the colour under the pointer: %r" % picker.description)
    ask_every_text(picker, "the picker", at_least=0)
    events.drain()
    key("Left")
    notice = events.next_notice()
    check(notice is not None and notice.startswith("#"), "an arrow says the colour: %r" % notice)
    # C: the picture as a protan eye sees it, said, and the colour seen
    # joins the description after the real one.
    key("c")
    notice = events.next_notice()
    check(notice == "Seen as protan", "C says what the picture shows: %r" % notice)
    check(events.until(lambda: ", protan #" in picker.description),
          "the description adds the colour seen: %r" % picker.description)
    key("Return")
    notice = events.next_notice()
    check(notice is not None and notice.startswith("Picked #"),
          "the pick says the colour taken: %r" % notice)
    events.until(lambda: gone(picker))


def main():
    events = Events()
    app = find_application("tintora")
    if app is None:
        fatal("Tintora never appeared on the accessibility bus")
    if sys.argv[1:] == ["--pick"]:
        # tintora --pick: the picker alone, with no main window.
        picker_is_heard(events, app)
        finish()
        return
    window = events.until(lambda: next((w for w in app if w is not None and w.name == "Tintora"),
                                       None))
    if window is None:
        fatal("no window 'Tintora' under the application")
    check(role(window) == pyatspi.ROLE_FRAME, "the main window is a frame: %s" % role_name(window))
    rgb = find_named(window, "rgb colour code")
    check(rgb is not None and states(rgb).contains(pyatspi.STATE_READ_ONLY)
          and not states(rgb).contains(pyatspi.STATE_EDITABLE),
          "the rgb edit is read-only and not editable")
    swatch = find(window, lambda a: a.name.startswith("Resulting colour "))
    check(swatch is not None and swatch.name == "Resulting colour #FFFFFF",
          "the result swatch says its colour: %r" % (swatch.name if swatch else None))

    read_by_word(window)
    walk_tab_stops(events, window)
    walk_the_list(events, window)
    toggle_on_top(events, window)
    read_help(events, app, window)
    reach_by_keyboard(events, window)
    copies_are_confirmed(events, window)
    enter_presses_buttons(events, window)
    every_window_texts(events, app, window)
    actions_are_announced(events, app, window, sys.argv[1] if sys.argv[1:] else ".")
    key_list_is_read(events, app, window)
    colour_vision_is_read(events, app, window)
    colour_space_is_read(events, app, window)
    picker_speaks(events, app, window)
    finish()


def finish():
    if failures:
        print("%d check(s) failed" % len(failures), flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
