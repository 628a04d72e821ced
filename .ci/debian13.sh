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
# The packages come from the Debian archive this machine's apt already uses
# (/etc/apt/sources.list and sources.list.d/, one-line and deb822 files
# alike): its main archive and, where it has one, its security archive. On a
# machine that is not Debian, name a Debian archive instead:
#   sudo TINTORA_DEBIAN_MIRROR=<archive URL> .ci/debian13.sh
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
user=dev
started=$SECONDS

say() { echo "== debian13: $*"; }

# apt_archives [apt folder]: "<URI> <suite>" for every deb source of this
# machine's apt, one a line, from the one-line lists and the deb822 files.
apt_archives() {
    local apt=${1:-/etc/apt} file
    for file in "$apt/sources.list" "$apt"/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" && NF >= 3 { print $2, $3 }'
    done
    for file in "$apt"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush(   n, m, i, j, u, s) {
                 if ((" " types " ") ~ / deb / && enabled != "no") {
                     n = split(uris, u, " "); m = split(suites, s, " ")
                     for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j]
                 }
                 types = uris = suites = field = ""; enabled = "yes"
             }
             BEGIN { enabled = "yes" }
             /^#/ { next }
             /^[[:space:]]*$/ { flush(); next }
             /^[[:space:]]/ { value = $0 }
             /^[^[:space:]]/ { field = tolower($0); sub(/:.*/, "", field); value = $0; sub(/^[^:]*:/, "", value) }
             { if (field == "types") types = types " " value
               else if (field == "uris") uris = uris " " value
               else if (field == "suites") suites = suites " " value
               else if (field == "enabled") { enabled = tolower(value); gsub(/[[:space:]]/, "", enabled) } }
             END { flush() }' "$file"
    done
}

# debian_archive <main|security>: the URI of the Debian archive this machine
# takes its own release (or, for security, its security updates) from.
debian_archive() {
    local codename
    codename=$(. /etc/os-release && [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || return 1
    apt_archives | awk -v want="$1" -v release="$codename" '
        $1 !~ /^(https?|file):/ { next }
        { suite = $2; sub(/\/$/, "", $1) }
        want == "main" && (suite == release || suite ~ /^(oldstable|stable|testing|unstable|sid)$/) { print $1; exit }
        want == "security" && suite ~ ("^(" release "|oldstable|stable|testing)-security$") { print $1; exit }'
}

mirror=${TINTORA_DEBIAN_MIRROR:-}
security_mirror=
if [ -z "$mirror" ]; then
    mirror=$(debian_archive main) || true
    security_mirror=$(debian_archive security) || true
fi
if [ -z "$mirror" ]; then
    echo "$0: found no Debian archive in this machine's apt sources;" \
        "name one with TINTORA_DEBIAN_MIRROR=<archive URL>" >&2
    exit 1
fi
say "packages from $mirror${security_mirror:+ and $security_mirror}"

make_base() {
    say "making the Debian 13 root in $base with debootstrap (once; kept for later runs)"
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
    echo 'APT::Install-Recommends "false";' >"$new/etc/apt/apt.conf.d/90no-recommends"
    chroot "$new" useradd --create-home --shell /bin/bash --groups sudo "$user"
    # A password prompt has nobody to answer it here.
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$new/etc/sudoers.d/$user"
    chmod 440 "$new/etc/sudoers.d/$user"
    echo debian13 >"$new/etc/hostname"
    printf '127.0.0.1 localhost\n127.0.1.1 debian13\n' >"$new/etc/hosts"
    mv "$new" "$base"
}

# debootstrap, and for the window of `./build.sh run`, which shows in an X
# server out here where the user's desktop would be, Xvfb and xdotool (to
# click EXIT).
ensure_packages_for debian13
[ -d "$base" ] || make_base
say "root ready after $((SECONDS - started)) s"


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
# The compiler cache of the builds in the root, kept between runs as the
# packages are (CI adds ccache to the root below; the README's commands do
# not need it).
compiler_cache=$cache/debian13-ccache
mkdir -p "$compiler_cache"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The archives of this run, not of the run that made the root: the sources
# of this machine may have changed since.
{
    echo "deb $mirror trixie main"
    echo "deb $mirror trixie-updates main"
    [ -z "$security_mirror" ] || echo "deb $security_mirror trixie-security main"
} >"$root/etc/apt/sources.list"
rm -f "$root"/etc/apt/sources.list.d/*.sources "$root"/etc/apt/sources.list.d/*.list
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
mkdir -p "$root$home/.cache/ccache"
mount --bind "$compiler_cache" "$root$home/.cache/ccache"
chown -R "$userspec" "$compiler_cache" "$root$home/.cache"
say "adding ccache to the root, as CI does on this machine"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >"$run/ccache.log" 2>&1 &&
    chroot "$root" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends ccache >>"$run/ccache.log" 2>&1 || {
    cat "$run/ccache.log" >&2
    echo "FAIL: could not add ccache to the Debian 13 root" >&2
    exit 1
}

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
