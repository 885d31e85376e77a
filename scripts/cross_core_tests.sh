#!/usr/bin/env bash
# Builds the core's tests for Windows' runtime (mingw-w64, static) and for
# WebAssembly (emscripten) and runs them under wine and node: the same tests
# must pass with every C library. Usage: cross_core_tests.sh [mingw|wasm]...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/build_folder.sh"
install_missing_packages "${cross_packages[@]}"
jobs="$(nproc)"

configure_and_build() {
  local dir="$1"; shift
  remove_if_other_generator "$dir"
  "$@" -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DSOREMINA_CORE_ONLY=ON
  cmake --build "$dir" -j "$jobs" --target core_tests
}

run_mingw() {
  echo "== Core tests, mingw-w64 under wine"
  configure_and_build "$root/build-mingw" cmake -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
    -DCMAKE_EXE_LINKER_FLAGS=-static
  # A wine prefix of its own, set up quietly on first use.
  export WINEPREFIX="$root/build-mingw/wine" WINEDEBUG=-all
  wine "$root/build-mingw/tests/core_tests.exe"
}

run_wasm() {
  echo "== Core tests, emscripten under node"
  # The Debian package ships its system libraries built, in a cache folder
  # that need not be writable: a writable folder of links to them will do.
  export EM_CACHE="$root/build-wasm/emscripten-cache"
  if [ ! -d "$EM_CACHE/sysroot" ]; then
    rm -rf "$EM_CACHE"
    mkdir -p "$root/build-wasm"
    cp -rs /usr/share/emscripten/cache "$EM_CACHE"
    rm -f "$EM_CACHE/cache.lock"
  fi
  # Debian's node modules (acorn for emscripten), also for a node from elsewhere.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  # Exceptions on (the core throws on a bad number text), the host's files
  # reachable for the tests' data, the module in one file (node's fetch
  # would take the path of a separate one for a URL).
  configure_and_build "$root/build-wasm" emcmake cmake -DCMAKE_CXX_FLAGS=-fexceptions \
    "-DCMAKE_EXE_LINKER_FLAGS=-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1"
  node "$root/build-wasm/tests/core_tests.js"
}

for target in "${@:-mingw wasm}"; do
  for each in $target; do "run_$each"; done
done
