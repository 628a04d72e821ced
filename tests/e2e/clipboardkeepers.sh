#!/usr/bin/env bash
# The processes that keep a picked colour on the clipboard (the hidden
# option that `tintora --pick --copy` starts), many started at once: they
# take the clipboard from one another, and each must end once it has lost
# it, or never got it, rather than wait for ever for a loss it missed.
source "$(dirname "$0")/../support/xsession.sh"
program=$1
start_xserver

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; cleanup' EXIT
for i in $(seq 20); do
    "$program" --keep-clipboard "kept $i" </dev/null >/dev/null 2>>"$workdir/keepers.log" &
    pids+=($!)
done

# running: how many of the keepers are left (an ended one that the shell has
# not reaped yet shows as a zombie).
running() {
    ps -o stat= -p "$(IFS=,; echo "${pids[*]}")" | grep -vc '^Z' || true
}

# A keeper that ends with a request unanswered leaves the program that
# pastes waiting for ever.
clipboard_kept() {
    local pasted
    pasted=$(clipboard)
    case "$pasted" in
        "kept "*) return 0 ;;
        "(no answer"*) fail "a paste got $pasted" ;;
        *) return 1 ;;
    esac
}
for _ in $(seq 300); do # until a keeper serves, for up to 30 s
    clipboard_kept && break
    sleep 0.1
done
clipboard_kept || fail "no keeper serves the clipboard: $(cat "$workdir/keepers.log")"
echo "ok: a keeper serves the clipboard"

printf 'first' | xclip -selection clipboard
printf 'second' | xclip -selection clipboard
# A keeper that the machine's load started only now takes the clipboard
# rightly, and is taken over in turn: all must end within 30 s.
for _ in $(seq 300); do
    [ "$(running)" -eq 0 ] && break
    clipboard_kept && printf 'again' | xclip -selection clipboard
    sleep 0.1
done
left=$(running)
[ "$left" -eq 0 ] || fail "$left of 20 keepers still run after other programs took the clipboard"
echo "ok: every keeper ended once the clipboard was taken over ($(grep -c . "$workdir/keepers.log") never got it)"
[ "$(clipboard)" != "" ] && ! clipboard_kept || fail "the clipboard holds '$(clipboard)'"
echo "ok: the last copy stands"
