# Sourced by the scripts that run the Windows build under Wine
# (.ci/windows.sh, dist/windows/test.sh).
#
#   start_wine <prefix folder>
#       makes (once) and uses a Wine prefix of the caller's own: no dialog
#       offering Mono or Gecko, no window manager needed, and the fonts Qt's
#       Windows platform looks for. Exports WINEPREFIX and WINEDEBUG.
#   stop_wine
#       ends that prefix's wineserver (and with it whatever still runs
#       there); call it from the caller's EXIT trap.
#   windows_path <path>
#       the path as a Windows program under Wine names it (Z:/...).
#
# Wine hands no QT_* variable to the program; WINEQT_<name> arrives as
# QT_<name>.

windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:$path"
}

start_wine() {
    export WINEPREFIX
    WINEPREFIX=$(realpath -m "$1")
    export WINEDEBUG=-all
    # No offer to install Mono or Gecko, which would wait for a click.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/.tintora-ready" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        wineserver --wait
        # Without a window manager Wine waits 2 s for every window hidden.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        # Qt's Windows platform reads the fonts of the Windows folder only.
        local font
        for font in tahoma tahomabd marlett ms_sans_serif; do
            [ ! -f "/usr/share/wine/fonts/$font.ttf" ] ||
                cp "/usr/share/wine/fonts/$font.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
        done
        local liberation
        for liberation in /usr/share/fonts/truetype/liberation/*.ttf; do
            [ ! -f "$liberation" ] || cp "$liberation" "$WINEPREFIX/drive_c/windows/Fonts/"
        done
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft Sans Serif' \
            /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
        wineserver --wait
        touch "$WINEPREFIX/.tintora-ready"
    fi
}

stop_wine() {
    [ -z "${WINEPREFIX:-}" ] || wineserver --kill 2>/dev/null || true
}

# mingw_runtime_folder gcc|pthread: where MinGW's runtime DLLs are
# (libstdc++-6.dll and libgcc_s_seh-1.dll; libwinpthread-1.dll).
mingw_runtime_folder() {
    case $1 in
    gcc) dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)" ;;
    pthread) echo /usr/x86_64-w64-mingw32/lib ;;
    esac
}
