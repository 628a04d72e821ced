#!/usr/bin/env bash
# validate-metainfo.sh <metainfo file> [appstreamcli]: validates the AppStream
# metainfo as strictly as appstreamcli can (--strict: infos fail as warnings
# and errors do), with one exception. AppStream 0.16 (Debian 12) and 1.0
# (Debian 13) want the developer's name in different forms, and the file
# carries both so that either version's software centre shows it; each
# version then notes the other's form at info level (0.16: unknown-tag
# developer; 1.0: developer-name-tag-deprecated). Those two notes alone are
# accepted: any other info still fails, since an info usually tells of
# something a software centre shows poorly or not at all.
set -uo pipefail
file=${1:?usage: validate-metainfo.sh <metainfo file> [appstreamcli]}
appstreamcli=${2:-appstreamcli}

output=$("$appstreamcli" validate --no-net --strict --explain "$file" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] && exit 0

# Issue lines read "<E|W|I>: <component>:<line>: <tag> [<detail>]".
unexpected=$(printf '%s\n' "$output" | grep -E '^[EWI]: ' |
    grep -vE '^I: [^ ]+: (unknown-tag developer|developer-name-tag-deprecated)$')
if [ -n "$unexpected" ]; then
    echo "FAIL: the metainfo has issues beyond the developer tags' notes:" >&2
    printf '%s\n' "$unexpected" >&2
    exit 1
fi
if ! printf '%s\n' "$output" | grep -qE '^I: '; then
    # Failed without naming an issue: a file appstreamcli could not read.
    echo "FAIL: appstreamcli validate ended with status $status" >&2
    exit 1
fi
echo "ok: only the developer tags' notes, which differ between AppStream versions"
