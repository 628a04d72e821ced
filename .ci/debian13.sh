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
source scripts/xserver.sh
source tests/support/design-points.sh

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

# The window of `./build.sh run` shows in an X server out here, where the
# user's desktop would be; EXIT is clicked with xdotool.
ensure_packages xvfb xdotool

run=$(mktemp -d "$cache/run.XXXXXX")
root=$run/root
inside_pids() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && echo "${proc#/proc/}"
    done
    return 0
}
cleanup() {
    # Whatever is left running inside (a D-Bus daemon of a test, say) would
    # keep the mounts busy.
    local pids
    pids=$(inside_pids)
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    sleep 0.5
    pids=$(inside_pids)
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
    stop_xserver
    umount -R "$root" 2>/dev/null || umount -R -l "$root" 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT

# A throwaway layer over the cached root: the base stays as debootstrap
# left it.
mkdir -p "$run/upper" "$run/work" "$root" "$debs"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/run"
mount --bind "$debs" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# sudo looks the host name up.
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"

if [ "$as_user" -eq 1 ]; then
    home=/home/$user
    userspec=$(awk -F: -v u="$user" '$1 == u { print $3 ":" $4 }' "$root/etc/passwd")
    groups=$(awk -F: '$1 == "sudo" { print $3 }' "$root/etc/group")
    name=$user
    who="user $user with sudo"
else
    home=/root
    name=root
    userspec=0:0
    groups=0
    who=root
fi
# The work tree as it is, uncommitted changes too, as a clone would have it.
mkdir -p "$root$home/tintora"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$root$home/tintora"
chown -R "$userspec" "$root$home/tintora"

# as_dev <seconds> <command>: runs the command in the clone inside the root,
# as the user, with a login's environment and nothing of this one's.
as_dev() {
    timeout --kill-after=10 "$1" chroot --userspec="$userspec" --groups="$groups" "$root" \
        env -i HOME="$home" USER="$name" LOGNAME="$name" SHELL=/bin/bash LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin TERM=dumb ${DISPLAY:+DISPLAY=$DISPLAY} \
        bash -c "cd ~/tintora && $2"
}

say "./build.sh run, as $who"
stage=$SECONDS
start_xserver
as_dev 1800 "./build.sh run" &
run_pid=$!
window=
while kill -0 "$run_pid" 2>/dev/null; do
    window=$(xdotool search --onlyvisible --name '^Tintora$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 1
done
if [ -z "$window" ]; then
    wait "$run_pid" && status=0 || status=$?
    echo "FAIL: ./build.sh run ended with status $status and no Tintora window" >&2
    exit 1
fi
sleep 1 # the first paint
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
if command -v import >/dev/null; then
    import -window root "$cache/debian13-window.png" 2>/dev/null &&
        say "the screen with the window: $cache/debian13-window.png"
fi
read -r exit_x exit_y <<<"$exit_button"
xdotool mousemove --sync $((X + exit_x)) $((Y + menu_bar + exit_y)) click 1
for _ in $(seq 300); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$run_pid" 2>/dev/null; then
    echo "FAIL: the window was shown, but a click on EXIT did not end Tintora" >&2
    exit 1
fi
wait "$run_pid" && status=0 || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: Tintora ended with status $status after EXIT" >&2
    exit 1
fi
say "the window showed and EXIT closed it, $((SECONDS - stage)) s"
stop_xserver
unset DISPLAY

say "./build.sh test, as $who"
stage=$SECONDS
as_dev 3600 "./build.sh test" && status=0 || status=$?
say "./build.sh test ended with status $status after $((SECONDS - stage)) s; whole stage $((SECONDS - started)) s"
exit "$status"
