#!/usr/bin/env bash
# Builds zoredit, writes a synthetic game folder into demo/ and starts the
# editor there. Anything after the script's name is passed to zoredit.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target zoredit make_fixture
mkdir -p demo
build/tools/make_fixture demo
cd demo
exec ../build/src/zoredit "$@"
