# Build folders for the Ninja generator. Sourced by run.sh and test.sh.

# Removes build folder $1 when another generator made it: CMake refuses to
# switch generators in place.
remove_if_other_generator() {
  local cache="$1/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "Removing $1: it was made by another generator"
    rm -rf "$1"
  fi
}
