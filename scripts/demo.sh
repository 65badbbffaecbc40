#!/usr/bin/env bash
# Builds zoredit, writes a synthetic game folder into demo/ and starts the
# editor there. Anything after the script's name is passed to zoredit.
# Once the editor ends, says where the program is and how to install it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing_packages
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target zoredit make_fixture
mkdir -p demo
build/tools/make_fixture demo
program=$PWD/build/src/zoredit
status=0
(cd demo && "$program" "$@") || status=$?
cat >&2 <<TOLD
zoredit is at $program (not on your PATH).
To run it as zoredit: cmake --install build --prefix ~/.local
(it goes to ~/.local/bin/zoredit; ~/.local/bin must be on your PATH).
TOLD
exit "$status"
