#!/usr/bin/env bash
# Picking through the real desktop portal of GNOME: a headless GNOME Shell
# with xdg-desktop-portal and xdg-desktop-portal-gnome, on buses and folders
# of its own, and Tintora in it on native Wayland and through XWayland (see
# gnome_portal_check.py beside this script).
#
#   tests/desktop/gnome-portal.sh <tintora binary>
#
# Exits 0 when every pick came out right, 1 when one did not, and 77 (with
# the packages to install) when the desktop is missing here.
source "$(dirname "$0")/session.sh"

need gnome-shell gnome-shell
need xdg-desktop-portal-gnome /usr/libexec/xdg-desktop-portal-gnome
# The shell and the check share the background settings through dconf.
need dconf-gsettings-backend "$(system_file gio/modules/libdconfsettings.so)"
need_common
skip_if_missing GNOME

make_work
run_session GNOME gnome_portal_check.py shell.log
