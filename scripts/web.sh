#!/usr/bin/env bash
# Builds the browser page into build-web/site (the core compiled to
# WebAssembly by emscripten, the page bundled by esbuild, the service worker,
# the manifest and the one-file soremina.html), then serves that folder on
# 127.0.0.1 for trying. --build only builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/build_folder.sh"
install_missing_packages "${web_packages[@]}"

# Debian's emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
out="$root/build-web"
remove_if_other_generator "$out/wasm"
emcmake cmake -S "$root/web" -B "$out/wasm" -G Ninja >/dev/null
cmake --build "$out/wasm"

# The npm tools of the lock file, installed again only when it changed.
if ! cmp -s "$root/web/package-lock.json" "$root/web/node_modules/.soremina-lock"; then
  (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$root/web/package-lock.json" "$root/web/node_modules/.soremina-lock"
fi
mkdir -p "$out/icons"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/packaging/soremina.svg" -o "$out/icons/icon-$size.png"
done
node "$root/web/build.mjs" "$out/wasm" "$out/icons" "$out/site"
echo "Built $out/site (the one-file page: $out/site/soremina.html)"

if [ "${1:-}" != --build ]; then
  port="${SOREMINA_WEB_PORT:-8021}"
  echo "Serving on http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/site"
fi
