#!/usr/bin/env bash
# Checks the Debian package that package.sh made: its desktop entry and
# AppStream metainfo validate, lintian finds no error, the example data is
# there as in docs/examples, and the program of its payload, unpacked into a
# temporary folder, answers --version and starts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing_packages "${package_check_packages[@]}"

deb="$(echo "$root"/build-package/soremina_*.deb)"
payload="$(mktemp -d)"
trap 'rm -rf "$payload"' EXIT
dpkg-deb -x "$deb" "$payload"
program="$payload/usr/bin/soremina"

echo "-- desktop-file-validate"
desktop-file-validate "$payload/usr/share/applications/soremina.desktop"
echo "-- appstreamcli validate"
appstreamcli validate --no-net "$payload"/usr/share/metainfo/*.metainfo.xml
echo "-- lintian"
lintian --fail-on error "$deb"

echo "-- the example data"
for example in "$root"/docs/examples/*; do
  cmp "$example" "$payload/usr/share/doc/soremina/examples/$(basename "$example")"
done

echo "-- the payload's program"
version="$(QT_QPA_PLATFORM=offscreen "$program" --version)"
expected="soremina $(dpkg-deb --field "$deb" Version)"
if [ "$version" != "$expected" ]; then
  echo "--version printed '$version', not '$expected'" >&2
  exit 1
fi
echo "$version"

# Started offscreen, it must come up to its event loop, which is when it
# handles SIGTERM, and end with exit code 0 when told to end.
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
sigterm_bit=$((1 << (15 - 1)))
for _ in $(seq 300); do
  caught="$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
  [ -n "$caught" ] && (( 16#$caught & sigterm_bit )) && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
echo "started offscreen and ended on SIGTERM with exit code 0"
