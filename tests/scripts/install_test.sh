#!/usr/bin/env bash
# cmake --install puts the program and its manual page where a prefix
# expects them, and the installed program runs.
set -euo pipefail
build=$1  # $2: the version the program must name
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/zoredit share/man/man1/zoredit.1; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; find "$prefix" >&2; exit 1; }
done
[ -x "$prefix/bin/zoredit" ] || { echo "bin/zoredit is not executable" >&2; exit 1; }
# Read whole before grep: grep -q leaves at its match, and a program still
# writing into the pipe would die of SIGPIPE and fail the step.
said=$("$prefix/bin/zoredit" --version)
grep -qx "zoredit $2" <<< "$said" || { echo "--version said: $said" >&2; exit 1; }
cmp "$prefix/share/man/man1/zoredit.1" "$(dirname "$0")/../../doc/zoredit.1"
