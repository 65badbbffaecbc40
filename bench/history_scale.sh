#!/usr/bin/env bash
# Whole-process figures for the history at a modder's scale: APPLY of 2000
# saved games twelve times over in a RAM folder (every run keeps every
# version; the last should cost what the first does), APPLY of 200 saved
# games on the project's disk against cp and a sync of each copy, HISTORY
# of a file with 200 versions in the history of 2000 files, and the peak
# memory of each history command. Builds the release program first.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/release_program.sh

# A game folder with `count` saved games and two mods that change a unit
# value a saved game keeps.
game_with_saves() {
    local folder=$1 count=$2
    "$make_fixture" "$folder" >/dev/null
    for i in $(seq 1 $((count - 1))); do cp "$folder/ZORIL0.SVE" "$folder/ZORIL$i.SVE"; done
    printf 'format = 1\nunits = [ { name = "Thornguard", atk = 6 } ]\n' >"$folder/a.toml"
    printf 'format = 1\nunits = [ { name = "Thornguard", atk = 7 } ]\n' >"$folder/b.toml"
}

seconds_of() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc; }

ram=$(mktemp -d /dev/shm/zoredit-history.XXXXXX)
disk=$(mktemp -d "$PWD/build-release/zoredit-history.XXXXXX")
trap 'rm -rf "$ram" "$disk"' EXIT

echo "== APPLY of 2000 saved games, twelve times, in RAM"
game_with_saves "$ram/game" 2000
(
    cd "$ram/game"
    first=""
    for run in $(seq 1 12); do
        mod=a.toml; [ $((run % 2)) -eq 0 ] && mod=b.toml
        "$zoredit" IMPORT "$mod" >/dev/null
        took=$(seconds_of "$zoredit" APPLY ZORIL*.SVE)
        [ -n "$first" ] || first=$took
        printf 'run %2d: %6.2f s  %4.2f x the first\n' "$run" "$took" "$(echo "$took / $first" | bc -l)"
    done
    ls -l ZOREDIT.HIS | awk '{ print "history: " $5 " bytes" }'
)

echo "== APPLY of 200 saved games on disk, against cp and sync of each"
game_with_saves "$disk/game" 200
mkdir "$disk/copies"
(
    cd "$disk/game"
    "$zoredit" IMPORT a.toml >/dev/null
    apply=$(seconds_of "$zoredit" APPLY ZORIL*.SVE)
    copy=$(seconds_of sh -c 'for f in ZORIL*.SVE; do cp "$f" ../copies/ && sync "../copies/$f"; done')
    printf 'APPLY %.2f s, cp + sync %.2f s: %.2f x\n' "$apply" "$copy" "$(echo "$apply / $copy" | bc -l)"
)

echo "== HISTORY of 200 versions in the history of 2000 files"
(
    cd "$ram/game"
    for _ in $(seq 1 100); do "$zoredit" IMPORT a.toml >/dev/null; "$zoredit" IMPORT b.toml >/dev/null; done
    mkdir -p "$ram/none" && cp ZOR.EXE "$ram/none/"
    hyperfine -N -i --warmup 5 --runs 50 "$zoredit HISTORY" "$zoredit -C $ram/none HISTORY" \
        "$zoredit HISTORY ZORIL7.SVE" "$zoredit DIFF @-1" | grep -E "Benchmark|Time"
    echo "== peak memory"
    for command in "HISTORY" "HISTORY ZORIL7.SVE" "DIFF @-1" "UNDO" "REDO" "RESTORE @3"; do
        # shellcheck disable=SC2086
        # DIFF exits 1 when it finds differences: that is no failure here.
        { /usr/bin/time -f "$command: %M KiB" "$zoredit" $command 2>&1 >/dev/null || true; } | tail -n 1
    done
)
