#!/usr/bin/env bash
# Installs what is missing, builds the program (Release, with Debian's
# hardening flags) and packs it with CPack into
# build-package/soremina_<version>_<arch>.deb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/build_folder.sh"
install_missing_packages "${package_build_packages[@]}"

# Every hardening Debian knows, also binding all symbols at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
dir="$root/build-package"
remove_if_other_generator "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$dir"
# One package in the folder, the one just made.
rm -f "$dir"/soremina_*.deb
cpack --config "$dir/CPackConfig.cmake" -B "$dir"
