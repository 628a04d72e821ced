"""Drives Tintora by keys while the real Orca listens, and checks what Orca
said at each step against a table of expected utterances.

Run by orca-check.sh with Orca's debug file and the table:

    orca_check.py <orca debug file> <table> [--record]

With --record every step is run and what Orca said is printed, with no
check: the way to see the new wording when the program's changes.
Every wait is bounded and waits for Orca's own lines, never for a time.
"""

import re
import shlex
import subprocess
import sys
import time

WAIT = 20.0  # seconds for Orca to speak a step; it takes well under 2
PRESSES = 40  # at most, for a key repeated until an entry is spoken

# The utterance, then the voice it is said in: a dictionary, or None.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?:\{.*|None)?$")

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def fatal(what):
    print("FAIL: " + what, flush=True)
    sys.exit(1)


class Step:
    def __init__(self, name, keys):
        self.name = name
        self.keys = keys
        self.patterns = []


def read_table(path):
    """Steps as the table gives them: 'step <name>: <keys>' lines, each
    followed by its expected utterances, one pattern an indented line."""
    steps = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("step "):
                name, _, keys = line[len("step "):].partition(":")
                steps.append(Step(name.strip(), shlex.split(keys)))
            elif line[0].isspace() and steps:
                steps[-1].patterns.append(re.compile(line.strip()))
            else:
                fatal("%s:%d: neither a step nor an indented pattern: %r" % (path, number, line))
    if not steps:
        fatal("%s holds no step" % path)
    return steps


class Log:
    """Orca's debug file, read as it grows: the utterances, one a line."""

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.file.seek(0, 2)
        self.partial = ""

    def new_utterances(self):
        said = []
        while True:
            chunk = self.file.readline()
            if not chunk:
                return said
            self.partial += chunk
            if not self.partial.endswith("\n"):
                continue
            line, self.partial = self.partial, ""
            match = SPEECH.search(line)
            if match:
                said.append(match.group(1))

    def until(self, heard, predicate, timeout=WAIT):
        end = time.monotonic() + timeout
        while True:
            heard.extend(self.new_utterances())
            if predicate(heard) or time.monotonic() > end:
                return predicate(heard)
            time.sleep(0.02)


def key(name):
    subprocess.run(["xdotool", "key", "--delay", "60", name], check=True, timeout=WAIT)


def press(log, heard, token):
    """One key of a step: KEY alone is pressed; KEY=PATTERN is pressed and
    then waits till Orca says something that matches; KEY*PATTERN is
    pressed till what Orca said last matches, as a user moves down a menu to
    an entry, each press waiting for what Orca says of it. A key that the
    next one depends on waits so, for the next to go where the table thinks
    the focus is."""
    match = re.fullmatch(r"([^=*]+)(?:([=*])(.+))?", token)
    if not match:
        fatal("%r is not a key of the table" % token)
    name, how, pattern = match.group(1), match.group(2), re.compile(match.group(3) or ".")
    if not how:
        key(name)
        return
    if how == "=":
        start = len(heard)
        key(name)
        if not log.until(heard, lambda said: any(pattern.search(u) for u in said[start:])):
            fatal("%s: Orca never said it; it said %s" % (token, heard[start:]))
        return
    for _ in range(PRESSES):
        if heard and pattern.search(heard[-1]):
            return
        start = len(heard)
        key(name)
        if not log.until(heard, lambda said: len(said) > start):
            fatal("%s: Orca said nothing after %s; before it: %s" % (token, name, heard[-5:]))
    fatal("%s: never said within %d presses" % (token, PRESSES))


def main():
    log = Log(sys.argv[1])
    steps = read_table(sys.argv[2])
    record = "--record" in sys.argv[3:]
    for step in steps:
        heard = []
        for token in step.keys:
            press(log, heard, token)

        def spoken(said):
            return all(any(p.search(u) for u in said) for p in step.patterns)

        if record:
            log.until(heard, lambda said: False, timeout=3.0)
            print("step %s: %s" % (step.name, " ".join(step.keys)))
            for utterance in heard:
                print("    %s" % utterance, flush=True)
            continue
        log.until(heard, spoken)
        missing = [p.pattern for p in step.patterns if not any(p.search(u) for u in heard)]
        check(not missing, "step %s: Orca said %s%s"
              % (step.name, heard, "" if not missing else "; missing %s" % missing))
    if failures:
        print("%d step(s) not spoken as the table says" % len(failures), flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
