# Sourced by the set-up scripts: installs what a fresh Debian machine lacks.
zoredit_packages="cmake make g++ clang clang-format libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev libtomlplusplus-dev libsqlite3-dev tmux ncurses-term strace groff-base ninja-build"

# The Windows build's, apart so that the Linux build does not wait for
# them: the cross compiler (the posix thread model, for std::thread), wine
# to run its tests, and what makes SQLite's amalgamation from Debian's
# source package.
zoredit_windows_packages="g++-mingw-w64-x86-64-posix wine wine64 tcl dpkg-dev"

# The packages named (the Linux build's when none are).
install_missing_packages() {
    local missing=()
    for p in ${*:-$zoredit_packages}; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: ${missing[*]} (run as root, or: sudo apt-get install ${missing[*]})" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
}
