#!/usr/bin/env bash
# The Windows stage: Tintora cross-built for 64-bit Windows with MinGW-w64
# and run under Wine, in folders of its own (build-windows/ and
# build-windows-package/ in the clone, a Wine prefix inside the first):
#
#   1. the program and every test built with warnings as errors, against
#      the prebuilt Qt for Windows (dist/windows/qt.sh: the tarball beside
#      the clone, ../shared/windows/, checked against its sha256; else Qt
#      is built from Debian's source);
#   2. every test program under Wine on Qt's offscreen platform, through
#      CTest (the ones that need fontconfig skip themselves, saying so);
#   3. the command line's end-to-end check (tests/e2e/commandline.sh, whose
#      expected texts are the Linux build's) against tintora-cli.exe;
#   4. the zip and the installer (dist/windows/package.sh); the zip unpacked
#      into a folder of its own, its window started under Wine in Xvfb and
#      its screenshot compared with the Linux build's window
#      (tests/support/compare_windows.py says how);
#   5. the installer run silently, the installed program started, the
#      uninstaller run silently, and nothing of it left.
#
# Needs root or sudo for the packages (the build, test and windows jobs of
# scripts/debian-packages.txt), which come from this machine's apt sources.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/ensure-packages.sh
source scripts/xserver.sh
source dist/windows/wine-session.sh

started=$SECONDS
say() { echo "== windows: $* ($((SECONDS - started)) s)"; }
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

build=$root/build-windows
package=$root/build-windows-package
work=$(mktemp -d)
cleanup() {
    stop_wine
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

ensure_packages_for build test windows
say "the Windows build, with every test"
dist/windows/build.sh "$build"
qt=$(source dist/windows/qt.sh && windows_qt "$root/build-windows-qt")
start_wine "$build/wine"

say "every test under Wine, on the offscreen platform"
units='^(model|platform|store|controls|access|picker|window|space|swatch|cli)$'
tests_log=$build/wine-tests.log
ctest --test-dir "$build" -L "$units" -E '^bypass_' --parallel "$(nproc)" \
    --output-on-failure >"$tests_log" 2>&1 && tests_status=0 || tests_status=$?
grep -E '^[0-9]+% tests passed|\*\*\*' "$tests_log" || true
[ "$tests_status" -eq 0 ] || fail "tests under Wine (the whole log: $tests_log)"
# What Qt Test counted, over every program; and why any case was skipped.
awk '/^Totals: / { p += $2; f += $4; s += $6 }
     END { printf "test cases under Wine: %d passed, %d failed, %d skipped\n", p, f, s }' \
    "$build/Testing/Temporary/LastTest.log"
grep -E '^SKIP   :' "$build/Testing/Temporary/LastTest.log" | sed 's/^SKIP   : /skipped: /' |
    sort -u | head -n 20

say "the command line's end-to-end check against tintora-cli.exe"
cat >"$work/tintora-cli" <<WRAPPER
#!/usr/bin/env bash
exec "$root/dist/windows/run-under-wine.sh" "$qt" "$build/src/tintora-cli.exe" "\$@"
WRAPPER
chmod +x "$work/tintora-cli"
TINTORA_E2E_WINDOWS=1 bash tests/e2e/commandline.sh "$work/tintora-cli" >"$work/e2e.log" 2>&1 ||
    fail "the command line under Wine: $(grep -c '^FAIL' "$work/e2e.log") cases"
grep -v '^ok' "$work/e2e.log" || true
echo "command-line cases under Wine: $(grep -c '^ok' "$work/e2e.log") passed"

say "the zip and the installer"
dist/windows/package.sh "$package" >"$work/package.log" 2>&1 || {
    cat "$work/package.log" >&2
    fail "dist/windows/package.sh"
}
zip=$(ls "$package"/tintora-*-windows-x86_64.zip)
setup=$(ls "$package"/tintora-*-windows-x86_64-setup.exe)

# A folder with a space in its name, and no DLL path given: the zip's
# folder must hold everything the program needs.
unpacked="$work/un packed"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
got=$(cd "$unpacked/Tintora" && WINEPATH='' wine tintora-cli.exe --to hex steelblue 2>&1) || true
[ "$got" = "#4682b4" ] || fail "the unpacked zip's tintora-cli.exe printed '$got'"

# shows_window <wine program.exe> <screenshot.png>: starts the window in
# the X server, takes its picture once painted, closes it.
window_of() { xdotool search --onlyvisible --name '^Tintora$' 2>/dev/null | head -n 1; }
shows_window() {
    local program=$1 picture=$2 pid window=""
    (cd "$(dirname "$program")" && exec env WINEPATH='' wine "$(basename "$program")") \
        >"$work/window.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        window=$(window_of) && [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || {
        echo "no Tintora window: $(cat "$work/window.log")" >&2
        return 1
    }
    sleep 2 # the first paint
    import -window "$window" "$picture"
    # Closed as Windows closes a program's window (WM_CLOSE), which ends it.
    wine taskkill /im tintora.exe >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
    wineserver --wait
}

say "the window under Wine in Xvfb, against the Linux build's"
start_xserver
linux_program=${TINTORA_LINUX_PROGRAM:-$root/build/src/tintora}
if [ ! -x "$linux_program" ]; then
    ./build.sh program >"$work/linux.log" 2>&1 || cat "$work/linux.log" >&2
fi
if shows_window "$unpacked/Tintora/tintora.exe" "$build/window-windows.png"; then
    linux_pid=
    "$linux_program" >"$work/linux-window.log" 2>&1 &
    linux_pid=$!
    window=""
    for _ in $(seq 600); do
        window=$(window_of) && [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -n "$window" ]; then
        sleep 2
        import -window "$window" "$build/window-linux.png"
    fi
    kill "$linux_pid" 2>/dev/null || true
    wait "$linux_pid" 2>/dev/null || true
    python3 tests/support/compare_windows.py "$build/window-linux.png" \
        "$build/window-windows.png" || fail "the Windows window differs from the Linux one"
else
    fail "the unpacked zip's tintora.exe showed no window"
fi

say "the installer, silently, and the uninstaller"
installed="$WINEPREFIX/drive_c/Program Files/Tintora"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tintora.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tintora'
wine "$setup" /S
wineserver --wait
[ -x "$installed/tintora.exe" ] && [ -f "$installed/tintora-cli.exe" ] ||
    fail "the installer put no program in $installed"
[ -f "$shortcut" ] || fail "the installer made no Start-menu entry"
wine reg query "$key" >/dev/null 2>&1 || fail "the installer registered no uninstaller"
got=$(cd "$installed" && WINEPATH='' wine tintora-cli.exe --to hex red 2>&1) || true
[ "$got" = "#f00" ] || fail "the installed tintora-cli.exe printed '$got'"
shows_window "$installed/tintora.exe" "$work/installed.png" ||
    fail "the installed tintora.exe showed no window"
wine "$installed/uninstall.exe" /S
wineserver --wait
[ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed")"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left its registry key"

say "done, $failures failures, on $(nproc) cores"
[ "$failures" -eq 0 ]
