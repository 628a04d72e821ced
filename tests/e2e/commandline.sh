#!/usr/bin/env bash
# The command line from outside, as a script or a build calls it: with no
# display at all, results on standard output, one-line errors on standard
# error, and the exit statuses of a command-line program.
set -uo pipefail
program=$1
# The same cases run against the Windows build under Wine (.ci/windows.sh,
# with TINTORA_E2E_WINDOWS=1), which leaves out the two that only a POSIX
# system has: a session without a display, and a pipe in a file's place.
on_windows=${TINTORA_E2E_WINDOWS:-}
out=$(mktemp)
err=$(mktemp)
memory=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$memory"' EXIT
failures=0

# expect <status> <stdout> <stderr pattern> <arguments...>
expect() {
    local status=$1 want_out=$2 want_err=$3
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
    local got=$?
    local err_ok=1
    if [ -n "$want_err" ]; then
        grep -qE -- "$want_err" "$err" || err_ok=0
    else
        [ -s "$err" ] && err_ok=0
    fi
    # The arguments as the log shows them: some carry control characters.
    local shown
    shown=$(printf '%s' "$*" | LC_ALL=C tr '\n' '?' | LC_ALL=C sed 's/[[:cntrl:]]/?/g; s/\xc2[\x80-\x9f]/?/g')
    if [ "$got" -ne "$status" ] || [ "$(cat "$out")" != "$want_out" ] || [ "$err_ok" -eq 0 ]; then
        echo "FAIL: tintora ${shown:0:80}: status $got (expected $status)" >&2
        echo "  stdout: $(cat "$out")" >&2
        echo "  stderr: $(cat "$err")" >&2
        failures=$((failures + 1))
    else
        echo "ok: tintora ${shown:0:80}"
    fi
}

expect 0 "tintora 1.0.0" "" --version
expect 0 "#4682b4" "" --to hex steelblue
expect 0 "rgb(70 130 180)" "" --to rgb 'hsl(207 44% 49%)'
expect 0 "oklch(0.588 0.1 246)" "" --to oklch '#4682B4'
expect 0 "steelblue" "" --to name '#4683B4'
expect 0 $'#f00\n#0f0' "" --to hex red lime
# A colour that cannot be read is named on standard error; the others are
# still written.
expect 2 "#f00" "rbg" --to hex red 'rbg(1,2,3)'
expect 2 "" "format|unknown" --to cmyk red
expect 2 "" "needs at least one colour" --to hex
expect 0 $'#777777 on #FFFFFF: 4.48:1 AA large, UI\nAPCA Lc 71.1: large or bold text' "" \
    --contrast '#777' white
expect 1 $'#777777 on #FFFFFF: 4.48:1 AA large, UI\nAPCA Lc 71.1: large or bold text\nMinimum AA: missed' \
    "" --contrast '#777' white --min AA
expect 2 "" "." --contrast '#777' white --min 99
expect 2 "" "Unknown option" --bogus
# Deutan in linear light keeps a red of 69 (0x45); on gamma-encoded values
# it would be 82.
expect 0 $'#4577cb\n#fff' "" --simulate deutan 'rgb(51 128 204)' white
expect 0 "rgb(255 0 19)" "" --simulate tritan:50% --to rgb red
expect 2 "" "^tintora: --simulate \"protan:60\": the severity runs" --simulate protan:60 red
expect 2 "" "--min goes with --contrast" --min AA red
# --pick needs a display: with none it is an error, not a "no".
[ -n "$on_windows" ] || expect 2 "" "graphical session" --pick
expect 2 "" "cannot go together" --pick --copy --open
expect 2 "" "--copy goes with --pick" --copy
expect 2 "" "takes no colour" --pick red
expect 2 "" "unknown format" --pick --to cmyk
# A start colour that is no colour ends before any window, with the reason.
expect 2 "" "not a CSS colour" 'nonsense('
expect 2 "" "one colour at most" red lime
# Any text, of any length, gets an answer, never a crash or a hang.
# (A Windows command line ends at 32,767 characters.)
long=120000
[ -z "$on_windows" ] || long=30000
expect 2 "" "." --to hex "$(head -c "$long" /dev/zero | tr '\0' 'x')"
# A colour whose numbers overflow is refused in one line, at once: it once
# hung the gamut mapping for good (ctest's TIMEOUT catches a hang here).
one_error_line() {
    [ "$(wc -l <"$err")" -eq 1 ] || {
        echo "FAIL: not one line on stderr: $(cat "$err")" >&2
        failures=$((failures + 1))
    }
}
huge='oklab(0.5 1.7e308 1.7e308)'
expect 2 "" "too large for the colour to be computed" --to hex "$huge"
one_error_line
expect 2 "" "too large for the colour to be computed" "$huge"
one_error_line
expect 2 "" "too large for the colour to be computed" --contrast "$huge" white
one_error_line

# Whatever was typed comes back in an error on one line, its control
# characters escaped: a line break must not split the line a script reads,
# nor an escape sequence reach the terminal.
# expect_one_line <stderr pattern> <arguments...>
expect_one_line() {
    local want_err=$1
    shift
    expect 2 "" "$want_err" "$@"
    if [ "$(wc -l <"$err")" -ne 1 ] || LC_ALL=C grep -q '[[:cntrl:]]' "$err" ||
        LC_ALL=C grep -qP '\xc2[\x80-\x9f]' "$err"; then
        echo "FAIL: tintora ${*:0:80}: stderr is not one line free of control characters:" >&2
        od -c "$err" | head -n 5 >&2
        failures=$((failures + 1))
    fi
}
expect_one_line "^tintora: 're\?d': " --contrast $'re\nd' '#fff'
expect_one_line "^tintora: '\?]0;x\?': " $'\e]0;x\a'
expect_one_line "^tintora: cannot read \"re\?d\"" --to hex $'re\u009bd'
expect_one_line "^tintora: Unknown option.*bo\?gus" $'--bo\ngus'
expect_one_line "not \"A\?A\"$" --contrast red white --min $'A\nA'
expect_one_line "unknown export format \"c\?ss\"" --export $'c\ess'
expect_one_line "unknown format \"he\?x\"" --pick --to $'he\rx'

# The colours kept, printed with no display: the saved ones, or the history
# when none is saved.
mkdir -p "$memory/data/tintora" "$memory/state/tintora"
printf 'tintora colours 1\n#4682B4 Sky at dusk\n#FFD700\n' >"$memory/data/tintora/colours.txt"
printf 'tintora history 1\n#123456\n' >"$memory/state/tintora/history.txt"
export XDG_DATA_HOME=$memory/data XDG_STATE_HOME=$memory/state
expect 0 $':root {\n  --sky-at-dusk: #4682b4;\n  --gold: #ffd700;\n}' "" --export css
XDG_DATA_HOME=$memory/none expect 0 \
    $'GIMP Palette\nName: Tintora\nColumns: 0\n#\n 18  52  86\tMidnightBlue' "" --export gpl
# A damaged file is read as far as it can be, and left as it is for the
# window to mend; a pipe in a file's place is not waited on.
printf 'tintora colours 1\n#4682B4 Sky\nnot a colour\n' >"$memory/damaged.txt"
cp "$memory/damaged.txt" "$memory/data/tintora/colours.txt"
expect 0 $':root {\n  --sky: #4682b4;\n}' "line 3 is not a colour" --export css
cmp -s "$memory/damaged.txt" "$memory/data/tintora/colours.txt" &&
    [ "$(ls "$memory/data/tintora")" = colours.txt ] || {
    echo "FAIL: --export changed the damaged file: $(ls "$memory/data/tintora")" >&2
    failures=$((failures + 1))
}
rm "$memory/data/tintora/colours.txt"
if [ -z "$on_windows" ]; then
    mkfifo "$memory/data/tintora/colours.txt"
    expect 0 $':root {\n  --midnightblue: #123456;\n}' "a pipe is in its place" --export css
    rm "$memory/data/tintora/colours.txt"
fi
expect 2 "" "unknown export format" --export cmyk
expect 2 "" "cannot go together" --export css --to hex red
unset XDG_DATA_HOME XDG_STATE_HOME

# A help text that names every option, printed with no display; --help-all
# names Qt's options for the window as well, which --help leaves out.
for help in --help --help-all; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$help" >"$out" 2>"$err"
    status=$?
    [ "$status" -eq 0 ] && [ ! -s "$err" ] || {
        echo "FAIL: $help: status $status, stderr: $(cat "$err")" >&2
        failures=$((failures + 1))
    }
    options=(--to --contrast --min --pick --copy --open --export --help --help-all --version)
    [ "$help" = --help-all ] && options+=(--platform --style --reverse)
    for option in "${options[@]}"; do
        grep -q -- "$option\b" "$out" || {
            echo "FAIL: $help does not name $option" >&2
            failures=$((failures + 1))
        }
    done
done
grep -q -- --platform "$out" && ! env -u DISPLAY "$program" --help | grep -q -- --platform || {
    echo "FAIL: --help names Qt's options, or --help-all does not" >&2
    failures=$((failures + 1))
}

# The help names the command one types, not the path or the name the
# program was started by (a launcher, a link, an empty argv[0]).
ln -s "$program" "$memory/colour-launcher"
for started in "$program" "$memory/colour-launcher" ""; do
    for help in --help --help-all; do
        usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            bash -c 'exec -a "$1" "$2" "$3"' - "$started" "$program" "$help" | head -n 1)
        [ "$usage" = "Usage: tintora [options] [COLOUR...]" ] || {
            echo "FAIL: $help started as '$started' begins '$usage'" >&2
            failures=$((failures + 1))
        }
    done
done

[ "$failures" -eq 0 ] || exit 1
