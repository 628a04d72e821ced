#!/usr/bin/env bash
# Checks the desktop metadata and the Debian package from end to end: builds
# the .deb with dist/package.sh, validates the desktop file and the AppStream
# metainfo it holds, shows its control fields and file list, installs it with
# apt-get (which pulls in its dependencies), checks that the command and the
# desktop file's Exec command are found, that the man page and the bash
# completion are in place and that no library is missing, then
# removes the package again.
#   sudo dist/check-package.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "check-package.sh installs and removes a package: run it as root" >&2
    exit 1
fi
if dpkg-query -W -f='${Status}' tintora 2>/dev/null | grep -q 'install ok installed'; then
    echo "tintora is installed already; remove it first (apt-get purge tintora)" >&2
    exit 1
fi

source "$here/../scripts/ensure-packages.sh"
ensure_packages_for package

work=$(mktemp -d)
installed=0
cleanup() {
    if [ "$installed" -eq 1 ]; then
        echo "== removing the package"
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tintora >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== building the package"
"$here/package.sh" | tee "$work/package.log"
deb=$(tail -n 1 "$work/package.log")

# The app id, as the build named the desktop entry (CMakeLists.txt sets it).
dpkg-deb -x "$deb" "$work/contents"
entries=("$work"/contents/usr/share/applications/*.desktop)
[ -f "${entries[0]}" ] || {
    echo "FAIL: the package holds no desktop entry" >&2
    exit 1
}
id=$(basename "${entries[0]}" .desktop)
echo "app id: $id"

echo "== desktop-file-validate"
# It exits 0 on warnings: only hints are accepted.
desktop-file-validate "${entries[0]}" | tee "$work/desktop.log"
if grep -Eq ': (error|warning): ' "$work/desktop.log"; then
    echo "FAIL: the desktop file has errors or warnings" >&2
    exit 1
fi

echo "== appstreamcli validate"
"$here/validate-metainfo.sh" "$work/contents/usr/share/metainfo/$id.metainfo.xml"

# apt reads local packages as the _apt user: give it a readable copy.
chmod 755 "$work"
install -m 644 "$deb" "$work/"
deb="$work/$(basename "$deb")"

echo "== dpkg-deb -I $(basename "$deb")"
dpkg-deb -I "$deb"
echo "== dpkg-deb -c $(basename "$deb")"
dpkg-deb -c "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 fonts-liberation; do
    case "$depends" in
    *"$needed"*) ;;
    *)
        echo "FAIL: Depends: lacks $needed: '$depends'" >&2
        exit 1
        ;;
    esac
done

echo "== apt-get install"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"

echo "== checking the installed files"
binary=$(command -v tintora) || {
    echo "FAIL: tintora is not on PATH after installing" >&2
    exit 1
}
echo "tintora: $binary"
desktop=/usr/share/applications/$id.desktop
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | head -n 1)
command -v "$exec_command" >/dev/null || {
    echo "FAIL: Exec=$exec_command of $desktop is not found" >&2
    exit 1
}
echo "Exec command: $(command -v "$exec_command")"
for file in /usr/share/metainfo/$id.metainfo.xml /usr/share/doc/tintora/copyright \
    /usr/share/man/man1/tintora.1.gz /usr/share/bash-completion/completions/tintora \
    /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
    [ -f "$file" ] || {
        echo "FAIL: $file is not installed" >&2
        exit 1
    }
done
if ldd "$binary" | grep 'not found'; then
    echo "FAIL: libraries of $binary are missing: the Depends: line is incomplete" >&2
    exit 1
fi

echo "OK: $(basename "$deb") validates, installs and provides tintora"
