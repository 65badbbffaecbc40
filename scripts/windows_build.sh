#!/usr/bin/env bash
# Cross-builds zoredit for 64-bit Windows on this Linux machine and runs its
# unit tests under wine. Everything is linked in: zoredit.exe needs no DLL
# beyond Windows' own. Each step prints the seconds it took.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages $zoredit_windows_packages

step_start=$(date +%s)
end_step() {
    echo "-- $1: $(($(date +%s) - step_start)) s"
    step_start=$(date +%s)
}

echo "== SQLite and googletest for Windows"
bash scripts/windows_deps.sh
end_step "SQLite and googletest (made once)"

echo "== cross-build"
# Unity and no debug information, as the Linux CI build: most of the time
# is the compiler's. Only the unit tests (and the program, once the screen
# builds without curses) are built.
export CMAKE_GENERATOR=Ninja
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DZOREDIT_SYSTEM=windows -DCMAKE_UNITY_BUILD=ON -DZOREDIT_WERROR=ON -DZOREDIT_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" |
    { grep '^-- zoredit:' || true; }
end_step "configure"
targets=(zoredit_tests)
if cmake --build build-windows --target help | grep -qE '^zoredit(\.exe)?:'; then
    targets+=(zoredit)
fi
cmake --build build-windows -j"$(nproc)" --target "${targets[@]}"
end_step "build ${targets[*]}"

if [ -f build-windows/src/zoredit.exe ]; then
    # The DLLs it names must all be Windows' own.
    own='^(kernel32|user32|advapi32|msvcrt|ucrtbase|ws2_32|shell32|ole32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll$'
    foreign=$(x86_64-w64-mingw32-objdump -p build-windows/src/zoredit.exe |
        sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | grep -Ev "$own" || true)
    if [ -n "$foreign" ]; then
        echo "zoredit.exe needs DLLs that are not Windows' own: $foreign" >&2
        exit 1
    fi
fi

echo "== unit tests under wine"
# A wine prefix of its own, made once, so that the user's is never touched;
# its first start takes the longest.
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
wine build-windows/tests/zoredit_tests.exe --gtest_brief=1
end_step "unit tests under wine"

echo "== the same batch commands from the Linux build and zoredit.exe"
if [ -f build-windows/src/zoredit.exe ]; then
    # The Linux side from the folder the Linux tests build in.
    cmake -S . -B build >/dev/null
    cmake --build build -j"$(nproc)" --target zoredit make_fixture
    bash scripts/windows_compare.sh build/src/zoredit build-windows/src/zoredit.exe build/tools/make_fixture
    end_step "comparison with the Linux build"
fi
