# Installs the Debian packages that building, running and testing need,
# those that are missing only. Sourced by run.sh, test.sh and package.sh.

soremina_packages=(
  cmake ninja-build g++ pkg-config librsvg2-bin
  qt6-base-dev qt6-svg-dev libqcustomplot-dev libqcustomplot2.1-qt6
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  qt6-translations-l10n
  libreoffice-calc-nogui
)

# What the core's tests need for Windows' runtime and for WebAssembly.
cross_packages=(g++-mingw-w64-x86-64-posix wine wine64 emscripten nodejs googletest)

# What building, serving and testing the browser page needs besides: the
# compiler to WebAssembly and the browser the tests drive; node with npm (for
# the bundler and the test driver) unless a node with npm is there already.
web_packages=(emscripten chromium python3)
command -v npm >/dev/null 2>&1 || web_packages+=(nodejs npm)

# What building the Debian package needs besides, and what checking it needs.
package_build_packages=(dpkg-dev file)
package_check_packages=(desktop-file-utils appstream lintian)

# Installs those of soremina_packages and of the packages named that are missing.
install_missing_packages() {
  local missing=()
  local package
  for package in "${soremina_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Installing them needs root or sudo, and neither is available here: install them as root, then run this again." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # env passes the setting through sudo, which would drop it from the environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
