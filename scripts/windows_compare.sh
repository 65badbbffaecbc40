#!/usr/bin/env bash
# Runs the same batch commands with the Linux build's zoredit and the
# Windows build's zoredit.exe (under wine), each in its own copy of one
# generated game folder, and fails unless every command's standard output,
# standard error and exit status, and every file left in the folders,
# are the same bytes on both.
# Usage: windows_compare.sh LINUX_ZOREDIT WINDOWS_ZOREDIT_EXE MAKE_FIXTURE
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
make_fixture=$(realpath "$3")

work=$(mktemp -d)
# KEEP=1 leaves the folders for a look.
[ -n "${KEEP:-}" ] && echo "folders in $work" >&2 || trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"
"$make_fixture" "$work/linux" --seed 7 >/dev/null
cp -a "$work/linux/." "$work/windows/"

failed=0
# One command in both folders; stdin from the file named by IN (if set).
run_side() {
    local side=$1
    shift
    local program=$linux
    [ "$side" = windows ] && program="wine $windows"
    (cd "$work/$side" && $program "$@" <"${IN:-/dev/null}" >"../$side.out" 2>"../$side.err"
        echo "exit $?" >>"../$side.out") || true
}
compare() {
    run_side linux "$@" &
    run_side windows "$@" &
    wait
    if ! cmp -s "$work/linux.out" "$work/windows.out" || ! cmp -s "$work/linux.err" "$work/windows.err"; then
        echo "differs: zoredit $*" >&2
        diff <(cat "$work/linux.out" "$work/linux.err" | od -c) \
            <(cat "$work/windows.out" "$work/windows.err" | od -c) | head -n 20 >&2
        failed=1
    fi
}

compare DUMP rules.txt
compare SAVE rules.dat
compare SAVE -
compare EXPORT mod.toml
# A change to import: the first cost in the text, and a text from standard
# input that carries a carriage return and a Ctrl-Z byte in a comment.
sed -i -E '0,/cost = +[0-9]+,/s//cost = 77,/' "$work/linux/mod.toml"
cp "$work/linux/mod.toml" "$work/windows/mod.toml"
compare DIFF mod.toml
compare IMPORT mod.toml
printf 'format = 1\r\n# \032\r\n' >"$work/stdin.toml"
IN=$work/stdin.toml compare IMPORT -
compare EXPORT --changes changes.toml
compare APPLY ZORIL0.SVE
compare HISTORY
compare HISTORY ZORIL0.SVE
compare DIFF @1
compare UNDO
compare REDO
compare UNDO
compare RESTORE @1
compare LOAD rules.dat
compare IMPORT missing.toml
compare HISTORY ZOR.EXE extra

# The history's rows with the second each version was kept in left out:
# wine takes about a second to start, so the two sides keep theirs a
# second apart.
history_rows() {
    python3 -c '
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
for table, in db.execute("SELECT name FROM sqlite_master WHERE type = \"table\" ORDER BY name"):
    columns = [c[1] for c in db.execute("PRAGMA table_info(" + table + ")") if c[1] != "time"]
    for row in db.execute("SELECT " + ", ".join(columns) + " FROM " + table + " ORDER BY 1, 2"):
        print(table, row)
' "$1"
}

# Every file; the lock file is Windows' own.
for file in "$work"/linux/* "$work"/windows/*; do
    name=$(basename "$file")
    [ "$name" = ZOREDIT.LCK ] && continue
    if [ "$name" = ZOREDIT.HIS ]; then
        cmp -s <(history_rows "$work/linux/$name") <(history_rows "$work/windows/$name") ||
            { echo "differs: the history's rows" >&2; failed=1; }
        continue
    fi
    if ! cmp -s "$work/linux/$name" "$work/windows/$name"; then
        echo "differs: the file $name" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "the same output and files from both builds (the history row by row): $(ls "$work/linux" | tr '\n' ' ')"
exit "$failed"
