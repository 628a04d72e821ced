#!/usr/bin/env bash
# The man page and the bash completion against the program's own --help:
# each names every option --help lists, and each format that --to and
# --export take; the page renders without a warning where groff, man or
# mandoc is installed.
#   dist/check-manpage.sh <tintora> <man page> <bash completion>
set -uo pipefail
program=$1 page=$2 completion=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
    fail "tintora --help ended with status $?"
# The option lines of Qt's help start with blanks and a dash: "  -h, --help".
mapfile -t options < <(grep -E '^ +-' <<<"$help" | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' |
    sed 's/^[ ,]*//' | sort -u)
[ "${#options[@]}" -gt 0 ] || fail "no option found in --help"
# The values of --to and --export, as "... and end: a, b, c." in their
# descriptions, which Qt wraps over several lines.
flat=$(tr -s ' \n' ' ' <<<"$help")
values_of() {
    sed -nE "s/.*$1 <[A-Z]+> [^:]*and end: ([a-z0-9, ]+)\..*/\1/p" <<<"$flat" | tr -d ','
}
formats=$(values_of --to)
exports=$(values_of --export)
[ -n "$formats" ] && [ -n "$exports" ] || fail "no formats found in --help for --to or --export"

# The page's words, with roff's escaped dashes as plain ones.
text=$(sed 's/\\-/-/g' "$page")
names() { # names <what> <word>: the page names the word, whole
    grep -qE -- "(^|[^a-z0-9-])$2([^a-z0-9-]|$)" <<<"$text" || fail "the man page does not name $1 $2"
}
for option in "${options[@]}"; do
    names option "$option"
done
for format in $formats $exports; do
    names format "$format"
done

# What the completion offers, asked as bash asks it: the words typed so far.
# complete <words...>: the candidates for the last word
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tintora
        printf "%s\n" "${COMPREPLY[@]}"' - "$completion" tintora "$@"
}
offered=$(complete_words -)
for option in "${options[@]}"; do
    case $option in --*) grep -qx -- "$option" <<<"$offered" || fail "the completion lacks $option" ;; esac
done
for case in "--to:$formats" "--export:$exports"; do
    option=${case%%:*}
    offered=$(complete_words "$option" "" | sort | tr '\n' ' ')
    wanted=$(tr ' ' '\n' <<<"${case#*:}" | grep . | sort | tr '\n' ' ')
    [ "$offered" = "$wanted" ] || fail "the completion of $option offers '$offered', --help says '$wanted'"
done
[ "$(complete_words --pick --to ok)" = $'oklab\noklch' ] ||
    fail "the completion of --to ok offers '$(complete_words --pick --to ok)'"

# Rendered by whichever formatter is there, every warning switched on.
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$page" 2>"$warnings"
elif command -v mandoc >/dev/null; then
    mandoc -Tlint -W warning "$page" >"$warnings" 2>&1
elif command -v man >/dev/null; then
    man --warnings -l "$page" 2>"$warnings" >/dev/null
else
    echo "note: no groff, mandoc or man here: the page's rendering is not checked"
fi
[ -s "$warnings" ] && fail "the man page renders with warnings: $(cat "$warnings")"

[ "$failures" -eq 0 ] && echo "ok: the man page and the completion name every option of --help"
[ "$failures" -eq 0 ]
