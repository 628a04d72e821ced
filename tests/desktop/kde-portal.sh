#!/usr/bin/env bash
# Picking through the real desktop portal of KDE Plasma: a headless KWin
# with xdg-desktop-portal and xdg-desktop-portal-kde, on buses and folders of
# its own, and Tintora in it on native Wayland and through XWayland (see
# kde_portal_check.py beside this script). The input goes through KWin's
# fake input protocol and the colours picked come from a window of one colour
# under all others: two small Wayland clients built here at each run
# (fake_input.c, solid_window.c).
#
#   tests/desktop/kde-portal.sh <tintora binary>
#
# Exits 0 when every pick came out right, 1 when one did not, and 77 (with
# the packages to install) when the desktop is missing here.
source "$(dirname "$0")/session.sh"

protocols=/usr/share/plasma-wayland-protocols
xdg_shell=/usr/share/wayland-protocols/stable/xdg-shell/xdg-shell.xml
need kwin-wayland /usr/bin/kwin_wayland
need xdg-desktop-portal-kde "$(system_file libexec/xdg-desktop-portal-kde)"
# The KDE backend is a Qt 5 program: it needs Qt 5's Wayland plugin.
need qtwayland5 "$(system_file qt5/plugins/platforms/libqwayland-generic.so)"
# KWin's picker needs OpenGL, which llvmpipe gives with no graphics card.
need libgl1-mesa-dri "$(system_file swrast_dri.so)"
need gcc gcc
need libwayland-dev wayland-scanner /usr/include/wayland-client.h
need plasma-wayland-protocols "$protocols/fake-input.xml" "$protocols/plasma-shell.xml"
need wayland-protocols "$xdg_shell"
need_common
skip_if_missing KDE

make_work
mkdir "$work/build"

# The helpers, from the protocols' own descriptions of this system.
build() { # build <program> <protocol name:file>...
    local pair sources=()
    for pair in "${@:2}"; do
        wayland-scanner client-header "${pair#*:}" "$work/build/${pair%%:*}-client-protocol.h"
        wayland-scanner private-code "${pair#*:}" "$work/build/${pair%%:*}-protocol.c"
        sources+=("$work/build/${pair%%:*}-protocol.c")
    done
    gcc -std=gnu11 -O1 -Wall -I"$work/build" -o "$work/$1" "$here/$1.c" "${sources[@]}" -lwayland-client
}
build fake_input "fake-input:$protocols/fake-input.xml"
build solid_window "plasma-shell:$protocols/plasma-shell.xml" "xdg-shell:$xdg_shell"

run_session KDE kde_portal_check.py kde.log
