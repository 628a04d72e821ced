#!/usr/bin/env bash
# package.sh [build folder]: what a Windows user installs, from the Windows
# cross-build of the program alone (build.sh with TINTORA_WINDOWS_TESTS=OFF,
# in the build folder, default build-windows-package/ in the clone):
#   tintora-<version>-windows-x86_64.zip    a folder "Tintora" with
#       tintora.exe (the window), tintora-cli.exe (the command line), the Qt
#       and MinGW DLLs and Qt's plugins, which runs from wherever it is
#       unpacked;
#   tintora-<version>-windows-x86_64-setup.exe  the same folder installed
#       by NSIS into Program Files, with a Start-menu entry and an
#       uninstaller.
# Both are left in the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/ensure-packages.sh"
source "$here/qt.sh"
source "$here/wine-session.sh"

build=$(realpath -m "${1:-$root/build-windows-package}")
ensure_packages_for build windows
TINTORA_WINDOWS_TESTS=OFF "$here/build.sh" "$build"
qt=$(windows_qt "$(dirname "$build")/build-windows-qt")
version=$(sed -nE 's/^project\(tintora VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
name=tintora-$version-windows-x86_64

folder=$build/package/Tintora
rm -rf "$build/package"
mkdir -p "$folder/platforms" "$folder/styles"
cp "$build/src/tintora.exe" "$build/src/tintora-cli.exe" "$folder/"
x86_64-w64-mingw32-strip "$folder/tintora.exe" "$folder/tintora-cli.exe"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$folder/"
cp "$(mingw_runtime_folder gcc)/libstdc++-6.dll" "$(mingw_runtime_folder gcc)/libgcc_s_seh-1.dll" \
    "$(mingw_runtime_folder pthread)/libwinpthread-1.dll" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp "$root/dist/copyright" "$folder/copyright.txt"

echo "== $build/$name.zip"
rm -f "$build/$name.zip"
(cd "$build/package" && zip -qr9 "$build/$name.zip" Tintora)
echo "== $build/$name-setup.exe"
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$build/$name-setup.exe" \
    "$here/tintora.nsi"
