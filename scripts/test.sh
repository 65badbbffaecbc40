#!/usr/bin/env bash
# Builds zoredit and runs every test: the normal build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages

jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DZOREDIT_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DZOREDIT_WERROR=ON -DZOREDIT_SANITIZE=ON -DZOREDIT_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

echo "== fuzz decode and encode briefly"
CXX=clang++ cmake -S . -B build-fuzz -DZOREDIT_FUZZ=ON -DZOREDIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target all
shopt -s nullglob
for target in build-fuzz/tests/*_fuzz; do
    echo "-- $target"
    "$target" -max_total_time=20 -rss_limit_mb=2048 -print_final_stats=0 2>&1 | tail -n 2
done
echo "all tests passed"
