#!/usr/bin/env bash
# packages.sh <job>...: the Debian packages that the jobs need (see
# debian-packages.txt beside this script), on one line, for apt-get install.
set -euo pipefail
source "$(dirname "$0")/ensure-packages.sh"
[ $# -gt 0 ] || {
    echo "usage: $0 build|test|package|bench|icons|portal|fuzz|orca|debian13..." >&2
    exit 2
}
packages=$(packages_for "$@") || exit
echo $packages
