#!/usr/bin/env bash
# Configures (once) and builds the Windows build (build/windows) and the host test build
# (build/host). Usage: build.sh [windows|host|all]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}

# Configuring again is cheap and picks up folders that gained a CMakeLists.txt.
configure() {
  local dir=$1 toolchain=$2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" >/dev/null
}

if [ "$which" = all ] || [ "$which" = windows ]; then
  configure "$root/build/windows" mingw-w64-x86_64.cmake
  cmake --build "$root/build/windows"
fi
if [ "$which" = all ] || [ "$which" = host ]; then
  configure "$root/build/host" host-clang.cmake
  cmake --build "$root/build/host"
fi
