# Sourced by the Windows build's scripts. windows_qt <folder> makes sure a
# Qt 6.4.2 for MinGW-w64 is in <folder>/qt6-mingw and prints that prefix:
#
#   - TINTORA_WINDOWS_QT names a Qt prefix already there: that one;
#   - else the prebuilt tree, TINTORA_WINDOWS_QT_TARBALL (by default
#     ../shared/windows/qt6.4.2-mingw-w64-x86_64.tar.xz beside the clone),
#     checked against its sha256 and unpacked once;
#   - else Qt built from Debian's own qt6-base source (build-qt.sh, about
#     20 minutes on two cores), once.
#
# Both ways give the same tree: build-qt.sh has the configure options the
# prebuilt one was made with.

windows_qt_sha256=3f44d2da835a8897b57cb8d5824efa628ff6f1605c94688cad86c4e6a921ac0b
windows_qt_name=qt6.4.2-mingw-w64-x86_64.tar.xz

windows_qt() {
    local folder=$1 here root
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    root=$(cd "$here/../.." && pwd)
    if [ -n "${TINTORA_WINDOWS_QT:-}" ]; then
        [ -f "$TINTORA_WINDOWS_QT/lib/cmake/Qt6/Qt6Config.cmake" ] || {
            echo "TINTORA_WINDOWS_QT=$TINTORA_WINDOWS_QT holds no Qt 6" >&2
            return 1
        }
        echo "$TINTORA_WINDOWS_QT"
        return
    fi
    local prefix=$folder/qt6-mingw
    local tarball=${TINTORA_WINDOWS_QT_TARBALL:-$root/../shared/windows/$windows_qt_name}
    if [ -f "$tarball" ]; then
        local stamp=$folder/qt6-mingw.sha256
        if [ ! -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ] ||
            [ "$(cat "$stamp" 2>/dev/null)" != "$windows_qt_sha256" ]; then
            echo "== checking and unpacking $tarball" >&2
            local sum
            sum=$(sha256sum "$tarball" | cut -d' ' -f1)
            if [ "$sum" != "$windows_qt_sha256" ]; then
                echo "$tarball: sha256 $sum, not the $windows_qt_sha256 expected" >&2
                return 1
            fi
            rm -rf "$prefix" "$stamp"
            mkdir -p "$folder"
            tar -xJf "$tarball" -C "$folder"
            echo "$windows_qt_sha256" >"$stamp"
        fi
    elif [ ! -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        echo "== no prebuilt Qt at $tarball: building it from Debian's source" >&2
        "$here/build-qt.sh" "$prefix" >&2
    fi
    (cd "$prefix" && pwd)
}
