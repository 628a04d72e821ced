#!/usr/bin/env bash
# run-under-wine.sh <Qt prefix> <program.exe> [arguments...]: runs a program
# of the Windows build under Wine as CTest runs a test (the build's
# CMAKE_CROSSCOMPILING_EMULATOR), with the caller's environment carried
# across: QT_* as Wine hands it on (WINEQT_*), the XDG folders as the
# Windows paths of the same folders. A Qt Test program writes its report to a
# file, printed here, since under Wine without a console it would go to the
# debug log. The prefix is the caller's (WINEPREFIX, from start_wine in
# wine-session.sh); the program's DLLs come from the Qt prefix and MinGW.
set -euo pipefail
here=$(dirname "$0")
source "$here/wine-session.sh"
[ $# -ge 2 ] || {
    echo "usage: $0 <Qt prefix> <program.exe> [arguments...]" >&2
    exit 2
}
qt=$1
program=$2
shift 2
: "${WINEPREFIX:?run it with the WINEPREFIX of start_wine}"
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

WINEPATH="$(windows_path "$qt/bin");$(windows_path "$(mingw_runtime_folder gcc)");$(windows_path "$(mingw_runtime_folder pthread)")"
export WINEPATH
export WINEQT_PLUGIN_PATH
WINEQT_PLUGIN_PATH=$(windows_path "$qt/plugins")
while IFS= read -r name; do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    XDG_CONFIG_HOME | XDG_STATE_HOME | XDG_DATA_HOME | XDG_RUNTIME_DIR)
        [[ ${!name} != /* ]] || export "$name=$(windows_path "${!name}")"
        ;;
    esac
done < <(compgen -e)

case $(basename "$program") in
tst_*)
    report=$(mktemp)
    trap 'rm -f "$report"' EXIT
    status=0
    wine "$program" "$@" -o "$(windows_path "$report"),txt" || status=$?
    cat "$report"
    exit "$status"
    ;;
*) exec wine "$program" "$@" ;;
esac
