# Sourced by the project's scripts. packages_for <job>... prints the packages
# that debian-packages.txt (beside this file) lists for any of the jobs, one a
# line; ensure_packages_for <job>... installs them. ensure_packages
# <package>... installs the
# packages that are missing with apt-get: directly when run as root, through
# sudo otherwise. Where neither is possible it prints the command to run as
# root and stops. Only the installation runs as root: the calling script
# goes on as the user who started it.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}" >&2
            echo "Run this as root, then run $0 again:" >&2
            echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "== installing ${#missing[@]} packages with ${as_root[*]:+sudo }apt-get: ${missing[*]}"
    local log
    log=$(mktemp)
    # On a fresh machine this takes a minute or two: a line every few steps,
    # with the package it is at, so that nobody takes it for hung.
    echo "   reading the package lists"
    local failed=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >"$log" 2>&1 || failed=1
    if [ "$failed" -eq 0 ] && ! (
        set -o pipefail
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}" 2>&1 | tee -a "$log" |
            awk '/^Get:/ { if (got++ % 20 == 0) print "   downloading: " $5; fflush() }
                 /^Setting up/ { if (set++ % 20 == 0) print "   setting up: " $3; fflush() }'
    ); then
        failed=1
    fi
    if [ "$failed" -ne 0 ]; then
        cat "$log" >&2
        rm -f "$log"
        echo "Installing the packages failed; the output of apt-get is above." >&2
        exit 1
    fi
    rm -f "$log"
}

packages_for() {
    local list job
    list="$(dirname "${BASH_SOURCE[0]}")/debian-packages.txt"
    for job in "$@"; do
        if ! grep -qE "^[^#].*[[:space:]]$job([[:space:]]|\$)" "$list"; then
            echo "no packages for the job '$job' in $list" >&2
            return 1
        fi
    done
    awk -v jobs=" $* " '!/^#/ && NF > 1 {
        for (i = 2; i <= NF; i++)
            if (index(jobs, " " $i " ")) { print $1; break }
    }' "$list"
}

ensure_packages_for() {
    local packages
    packages=$(packages_for "$@") || exit 1
    # shellcheck disable=SC2086 # one name a line
    ensure_packages $packages
}
