#!/usr/bin/env bash
# The built program needs the C library alone (with its maths library,
# which SQLite's SQL functions call and which glibc ships in the same
# package but cannot build into a program): every other library is built
# in, so it starts without the dynamic loader's work and runs on a machine
# that lacks ncurses, SQLite or a matching libstdc++.
set -euo pipefail
binary=$1
listing=$(ldd "$binary")
echo "$listing"
# linux-vdso is the kernel's, ld-linux the loader, libc the C library and
# libm its maths.
others=$(echo "$listing" | grep -vE '^\s*(linux-vdso\.so|/lib.*/ld-linux[^ ]*\.so|libc\.so\.6 |libm\.so\.6 )' || true)
if [ -n "$others" ]; then
    echo "linked to more than the C library:" >&2
    echo "$others" >&2
    exit 1
fi
grep -q 'libc\.so\.6 ' <<< "$listing" || { echo "no C library listed: not what ldd should show" >&2; exit 1; }
