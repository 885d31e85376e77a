#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, first in a
# Release build, with the browser page's tests in Chromium after it, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the core's tests
# built with mingw-w64 under wine and with emscripten under node; then builds
# the Debian package and checks it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/build_folder.sh"
install_missing_packages

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks of system libraries at exit that are not the program's to free.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt"
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  remove_if_other_generator "$dir"
  cmake -S "$root" -B "$dir" -G Ninja -DBUILD_TESTING=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Release build"
run_suite "$root/build" -DCMAKE_BUILD_TYPE=Release
echo "== Browser page, against the desktop program of the Release build"
"$root/scripts/web.sh" --build
(cd "$root/web" && SOREMINA_WEB_REFERENCE="$root/build/tests/web_reference" npm test)
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSOREMINA_SANITIZE=ON
"$root/scripts/cross_core_tests.sh"
echo "== Debian package"
"$root/scripts/package.sh"
"$root/scripts/check_package.sh"
