#!/usr/bin/env bash
# The README's two commands on a fresh Debian 13 ("trixie"), as a new user
# with sudo would run them: `./build.sh run` until the window shows (then
# EXIT is clicked) and `./build.sh test`.
#
#   sudo .ci/debian13.sh           as a normal user with sudo (what CI runs)
#   sudo .ci/debian13.sh --root    the same commands as root
#
# Needs root on a Debian or Ubuntu machine (debootstrap and chroot); it
# installs debootstrap and Xvfb with apt-get where they are missing.
#
# The Debian 13 root made by debootstrap (with only sudo and git added, and
# the user) is kept in $TINTORA_CI_CACHE (default /var/cache/tintora-ci),
# outside any clone, and made again when missing; remove the folder to start
# over. Each run works in a throwaway layer over it, so that every run meets
# the same fresh system: build.sh installs its packages there as a user
# would. The packages it downloads are kept beside the root, so that a
# cached run fetches nothing new.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh

as_user=1
case "${1:-}" in
"") ;;
--root) as_user=0 ;;
*)
    echo "usage: $0 [--root]" >&2
    exit 2
    ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "$0 needs root (debootstrap and chroot): run it with sudo" >&2
    exit 1
fi

cache=${TINTORA_CI_CACHE:-/var/cache/tintora-ci}
base=$cache/debian13-root
debs=$cache/debian13-debs
mirror=http://deb.debian.org/debian
user=dev
started=$SECONDS

say() { echo "== debian13: $*"; }

make_base() {
    say "making the Debian 13 root in $base with debootstrap (once; kept for later runs)"
    ensure_packages debootstrap
    mkdir -p "$debs"
    local new=$base.new
    rm -rf "$new"
    # minbase and no recommended packages: less than a desktop install has,
    # so that whatever the build needs must come from build.sh itself.
    if ! debootstrap --variant=minbase --include=sudo,git --cache-dir="$debs" \
        trixie "$new" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        tail -n 30 "$cache/debootstrap.log" >&2
        echo "debootstrap failed; its whole log is $cache/debootstrap.log" >&2
        exit 1
    fi
    cat >"$new/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb ${mirror}-security trixie-security main
EOF
    echo 'APT::Install-Recommends "false";' >"$new/etc/apt/apt.conf.d/90no-recommends"
    chroot "$new" useradd --create-home --shell /bin/bash --groups sudo "$user"
    # A password prompt has nobody to answer it here.
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$new/etc/sudoers.d/$user"
    chmod 440 "$new/etc/sudoers.d/$user"
    echo debian13 >"$new/etc/hostname"
    printf '127.0.0.1 localhost\n127.0.1.1 debian13\n' >"$new/etc/hosts"
    mv "$new" "$base"
}

[ -d "$base" ] || make_base
say "root ready after $((SECONDS - started)) s"
