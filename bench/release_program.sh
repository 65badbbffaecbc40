#!/usr/bin/env bash
# What the whole-process benchmarks share: hyperfine and GNU time, installed
# when missing, and the release program with the fixture generator, built.
# Sourced from the project's root; sets zoredit and make_fixture.
need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "missing: ${need[*]} (sudo apt-get install ${need[*]})" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZOREDIT_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target zoredit make_fixture >/dev/null
zoredit=$PWD/build-release/src/zoredit
make_fixture=$PWD/build-release/tools/make_fixture
