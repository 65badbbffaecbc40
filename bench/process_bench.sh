#!/usr/bin/env bash
# Whole-process figures for the batch commands: zoredit DUMP and SAVE
# against cp of the same ZOR.EXE (the floor for "read a file, write a
# file"), all in one hyperfine run, then zoredit's peak memory. Builds the
# release program first. RUNS sets the number of runs (default 50).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/release_program.sh
# Two rounds. In RAM (/dev/shm), where syncing to the disk costs nothing,
# the figures are the processes' own cost, and cp is the floor. On the
# project's disk, as a game folder would be, zoredit also waits for the
# disk (it syncs the new file and its folder before it reports), which cp
# does not: dd with conv=fsync, which syncs its copy, is there as the
# floor for a durable write.
bench_in() {
    local parent=$1 folder
    folder=$(mktemp -d "$parent/zoredit-bench.XXXXXX")
    build-release/tools/make_fixture "$folder" >/dev/null
    echo "== in $parent"
    (
        cd "$folder"
        hyperfine -N --warmup 10 --runs "${RUNS:-50}" --export-json times.json \
            "cp ZOR.EXE copy" "dd if=ZOR.EXE of=synced conv=fsync status=none" \
            "$zoredit DUMP out.txt" "$zoredit SAVE out.dat" >/dev/null
        python3 - <<'PY'
import json, statistics
results = json.load(open("times.json"))["results"]
median = {r["command"].split("/")[-1]: statistics.median(r["times"]) for r in results}
floor = median["cp ZOR.EXE copy"]
for command, seconds in median.items():
    print(f"{command[:24]:24} median {seconds * 1000:6.2f} ms  {seconds / floor:5.2f} x cp")
PY
    )
    rm -rf "$folder"
}
echo "zoredit: $(stat -c %s "$zoredit") bytes; linked to: $(ldd "$zoredit" | awk '{print $1}' | tr '\n' ' ')"
[ -d /dev/shm ] && bench_in /dev/shm
bench_in "$PWD/build-release"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
build-release/tools/make_fixture "$folder" >/dev/null
cd "$folder"
for command in "DUMP out.txt" "SAVE out.dat"; do
    # shellcheck disable=SC2086
    peak=$(/usr/bin/time -v "$zoredit" $command 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}')
    echo "zoredit $command: peak memory $peak KiB"
done
