#!/usr/bin/env bash
# Makes what the Windows build links in, from Debian's own sources, into
# build-windows-deps/prefix: SQLite (its amalgamation, which Debian's
# binary packages do not ship, made from the source package), googletest
# (from /usr/src/googletest, without gmock, which no test uses) and
# toml++'s headers. Each is made once; a folder that has it already is
# left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=$PWD/build-windows-deps
prefix=$deps/prefix
triplet=x86_64-w64-mingw32
mkdir -p "$prefix/include" "$prefix/lib"

seconds_since() { echo $(($(date +%s) - $1)); }

make_sqlite() {
    [ -f "$prefix/lib/libsqlite3.a" ] && return 0
    local start
    start=$(date +%s)
    # A private source list and package lists: apt fetches Debian's
    # source package without the system's apt configuration changing.
    local apt=$deps/apt
    mkdir -p "$apt/lists/partial" "$deps/src"
    . /etc/os-release
    local mirror=http://deb.debian.org/debian
    echo "deb-src $mirror $VERSION_CODENAME main" >"$apt/sources.list"
    echo "deb-src $mirror $VERSION_CODENAME-updates main" >>"$apt/sources.list"
    echo "deb-src http://deb.debian.org/debian-security $VERSION_CODENAME-security main" >>"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt/lists" -o Dir::State::Status=/var/lib/dpkg/status
        -o APT::Sandbox::User=root)
    apt-get "${options[@]}" -qq update
    # The same version as the Linux build's libsqlite3-dev.
    local version
    version=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null || true)
    rm -rf "$deps/src/sqlite"
    mkdir -p "$deps/src/sqlite"
    (cd "$deps/src/sqlite" && apt-get "${options[@]}" -qq source "sqlite3${version:+=$version}" >/dev/null)
    local tree
    tree=$(find "$deps/src/sqlite" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    echo "sqlite: source fetched in $(seconds_since "$start") s"
    start=$(date +%s)
    # The amalgamation is made by the source's own configure and Tcl
    # scripts, for the build machine: the file it makes is the same C for
    # every system.
    (cd "$tree" && ./configure >/dev/null && make -j2 sqlite3.c >/dev/null)
    echo "sqlite: sqlite3.c made in $(seconds_since "$start") s"
    start=$(date +%s)
    "$triplet-gcc-posix" -O2 -DNDEBUG -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c "$tree/sqlite3.c" -o "$deps/src/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    "$triplet-ar" rcs "$prefix/lib/libsqlite3.a" "$deps/src/sqlite3.o"
    cp "$tree/sqlite3.h" "$prefix/include/"
    echo "sqlite: compiled for Windows in $(seconds_since "$start") s"
}

make_googletest() {
    [ -f "$prefix/lib/libgtest.a" ] && return 0
    local start
    start=$(date +%s)
    cmake -S /usr/src/googletest -B "$deps/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
        -DCMAKE_CXX_FLAGS="-O1" >/dev/null
    cmake --build "$deps/googletest" -j2 >/dev/null
    cmake --install "$deps/googletest" >/dev/null
    echo "googletest: built for Windows in $(seconds_since "$start") s"
}

copy_toml_headers() {
    # Header-only: the Linux package's headers are the same for Windows.
    [ -d "$prefix/include/toml++" ] && return 0
    cp -r /usr/include/toml++ "$prefix/include/"
}

make_sqlite
make_googletest
copy_toml_headers
