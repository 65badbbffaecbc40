#!/usr/bin/env bash
# Builds zoredit and runs every test: the normal build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages

jobs=$(nproc)
# Ninja starts a library's compiles before the libraries it links to are
# done, which keeps both cores busy across the layers; a build folder made
# earlier keeps the generator it was made with.
export CMAKE_GENERATOR=Ninja
# Each build compiles its files eight to a unit: most of a file's compile
# time is the headers it shares with its neighbours (the standard library,
# toml++, gtest's macros), so this halves the compile time. An edit at home
# rebuilds faster one file at a time, so only these builds do it; a name
# that two files of a layer both declare at file scope fails here first.
unity=-DCMAKE_UNITY_BUILD=ON

echo "== formatting"
# Every source file as .clang-format has it; a file that differs fails.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== build and test"
# Optimised as a user gets it, without debug information: writing it is a
# fifth of the compile time and nothing here reads it.
cmake -S . -B build "$unity" -DZOREDIT_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
cmake --build build -j"$jobs"
# The tmux tests spend most of their time waiting for the terminal, so one
# test more than there are cores keeps the cores busy.
(cd build && ctest --output-on-failure -j"$((jobs + 1))")

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O0 with line tables: what the sanitizers' reports need. Any
# optimisation costs more compile time than it saves in the tests' run.
cmake -S . -B build-sanitize "$unity" -DZOREDIT_WERROR=ON -DZOREDIT_SANITIZE=ON -DZOREDIT_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" >/dev/null
# The tmux tests run in the normal build only, so their program is not
# built here (its test list stands as a NOT_BUILT placeholder).
cmake --build build-sanitize -j"$jobs" --target zoredit_tests
# Many of these tests start zoredit and wait for its syncs: one more at a
# time than there are cores, as above.
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$((jobs + 1))" -LE e2e -E '_NOT_BUILT$')

echo "== fuzz decode and encode briefly"
CXX=clang++ cmake -S . -B build-fuzz "$unity" -DZOREDIT_FUZZ=ON -DZOREDIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target zoredit_fuzz
shopt -s nullglob
fuzz_targets=(build-fuzz/tests/*_fuzz)
[ ${#fuzz_targets[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }
# One target on each core: each runs for a fixed time, so side by side
# they take half as long.
run_fuzz_target() {
    local target=$1
    # A crash, a sanitizer report or a failed check ends the run with a
    # non-zero status and leaves the input as crash-* in build-fuzz.
    local log=build-fuzz/$(basename "$target").log
    if ! (cd build-fuzz && "../$target" -max_total_time=20 -len_control=0 -max_len=4769 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1) >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz target $target failed" >&2
        return 1
    fi
}
pids=()
for target in "${fuzz_targets[@]}"; do
    run_fuzz_target "$target" &
    pids+=($!)
done
fuzz_failed=0
for pid in "${pids[@]}"; do wait "$pid" || fuzz_failed=1; done
[ "$fuzz_failed" -eq 0 ] || exit 1
for target in "${fuzz_targets[@]}"; do
    echo "-- $target"
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "build-fuzz/$(basename "$target").log" | tail -n 2
done
echo "== Windows: cross-build and unit tests under wine"
bash scripts/windows_build.sh

echo "all tests passed"
