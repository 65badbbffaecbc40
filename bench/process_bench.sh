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
times = {r["command"].split("/")[-1]: r["times"] for r in results}
floors = {"cp": times["cp ZOR.EXE copy"],
          "dd": times["dd if=ZOR.EXE of=synced conv=fsync status=none"]}
# Ratios of the runs paired by their place in the one hyperfine run, so
# that what the disk did meanwhile weighs on both sides; their median and
# the spread of the middle 80%.
def spread(values):
    ordered = sorted(values)
    at = lambda q: ordered[min(len(ordered) - 1, int(q * len(ordered)))]
    return statistics.median(ordered), at(0.1), at(0.9)
for command, runs in times.items():
    line = f"{command[:24]:24} median {statistics.median(runs) * 1000:6.2f} ms"
    for name, floor in floors.items():
        mid, low, high = spread([a / b for a, b in zip(runs, floor)])
        line += f"  {mid:5.2f} x {name} ({low:.2f} to {high:.2f})"
    print(line)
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
