# Sourced, after support/xsession.sh, by the checks that meet the program
# as a screen reader does: a private D-Bus session with the accessibility
# bus, the screen-reader flag a desktop sets when the user turns its screen
# reader on, and openbox managing the windows.
#
#   require_a11y_tools [command:package...]
#       skips (status 77, naming the packages) where a tool is missing, the
#       ones given included; sets python and launcher
#   start_a11y_session
#       after start_xserver and the caller's own environment: the bus, the
#       flag and openbox; each waited for, with a bound (within, from
#       scripts/xserver.sh)
#   stop_a11y_session [pid...]
#       ends the pids given, openbox and the bus (from the caller's EXIT trap,
#       before xsession.sh's cleanup)

require_a11y_tools() {
    python=/usr/bin/python3
    [ -x "$python" ] || python=python3
    local tool
    for tool in dbus-launch:dbus-x11 dbus-send:dbus openbox:openbox xprop:x11-utils "$@"; do
        command -v "${tool%%:*}" >/dev/null || skip "${tool%%:*} is missing (package ${tool#*:})"
    done
    launcher=""
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$candidate" ] && launcher=$candidate && break
    done
    [ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
    "$python" -c 'import pyatspi' 2>/dev/null ||
        skip "pyatspi is missing (packages python3-pyatspi, gir1.2-atspi-2.0)"
}

has_a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}

wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

start_a11y_session() {
    unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    eval "$(dbus-launch --sh-syntax)"
    "$launcher" --launch-immediately >"$workdir/launcher.log" 2>&1 &
    within 10000 has_a11y_bus || fail "the accessibility bus did not start"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
        fail "could not set the screen-reader flag"
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    wm_pid=$!
    within 10000 wm_running || { cat "$workdir/openbox.log" >&2; fail "openbox did not start"; }
}

stop_a11y_session() {
    local pid
    for pid in "$@" "${wm_pid:-}" "${DBUS_SESSION_BUS_PID:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
}
