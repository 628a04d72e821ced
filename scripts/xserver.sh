# Sourced by everything that runs the program in an X server of its own: the
# end-to-end checks (through tests/support/xsession.sh), the benchmarks and
# the Debian 13 stage.
#
#   start_xserver [Xvfb screen options]
#       starts Xvfb on a display number no other server holds, one 1024x768
#       screen unless the options say otherwise (say, -screen 0 800x600x24
#       -screen 1 800x600x24); returns once it takes clients, with DISPLAY
#       exported and nothing left that would point Qt elsewhere. Where it
#       does not start, says why with Xvfb's own words and returns 1.
#   stop_xserver
#       ends it and waits till it has gone. Call it from the EXIT trap: none
#       is set here, so that the caller's own trap stays in charge. Should
#       the caller be killed outright, the server is ended with it all the
#       same (it runs with a parent-death signal where setpriv is there).
#   within <milliseconds> <command...>
#       runs the command, quietly, until it succeeds, for up to that long;
#       fails once the time is over.

within() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "${EPOCHREALTIME/[.,]/}" -lt "$deadline" ] || return 1
        sleep 0.01
    done
}

xserver_pid=
xserver_files=

start_xserver() {
    local screens=("$@")
    [ ${#screens[@]} -gt 0 ] || screens=(-screen 0 1024x768x24)
    command -v Xvfb >/dev/null || {
        echo "Xvfb is missing (package xvfb)" >&2
        return 1
    }
    stop_xserver
    xserver_files=$(mktemp -d)
    local orphan_guard=()
    command -v setpriv >/dev/null && orphan_guard=(setpriv --pdeathsig TERM)
    # -displayfd: the server takes a free display and writes its number once
    # it listens, so that the number read is one that answers.
    # -noreset: otherwise the server starts afresh whenever its last client
    # has gone, forgetting what a set-up tool (setxkbmap) changed, and
    # refuses connections for a moment, which a caller that starts one X
    # client after another (a window manager, probes, the program run after
    # run) runs into.
    "${orphan_guard[@]}" Xvfb -displayfd 3 -noreset "${screens[@]}" -nolisten tcp \
        3>"$xserver_files/display" >"$xserver_files/log" 2>&1 &
    xserver_pid=$!
    # A few hundred milliseconds, ten seconds on a machine busy building.
    xserver_reported() { [ -s "$xserver_files/display" ] || ! kill -0 "$xserver_pid"; }
    within 10000 xserver_reported && [ -s "$xserver_files/display" ] || {
        echo "Xvfb did not start: $(cat "$xserver_files/log")" >&2
        return 1
    }
    export DISPLAY=":$(cat "$xserver_files/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
}

stop_xserver() {
    if [ -n "$xserver_pid" ]; then
        kill "$xserver_pid" 2>/dev/null || true
        wait "$xserver_pid" 2>/dev/null || true
    fi
    [ -z "$xserver_files" ] || rm -rf "$xserver_files"
    xserver_pid=
    xserver_files=
}
