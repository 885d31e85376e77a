#!/usr/bin/env bash
# Checks, from the #include lines of the program's sources, that its folders
# and units depend one way only, and that no widget code reaches the core,
# the worker, the thread class or the office layer, neither directly nor
# through a header of ours, and that the browser page's binding reaches the
# core only. Prints the folder dependencies; exits 1 on a
# fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

folders=(app chart controls core dialogs files platform results sweep web)
# Units that must hold no widget code.
no_widgets=(core/ sweep/ platform/thread platform/office_process platform/automation platform/calc_application
            platform/temp_folders platform/whole_file)
# The headers of Qt's widget module, and the screen, which only windows ask.
widgets_dir="$(ls -d /usr/include/*/qt6/QtWidgets 2>/dev/null | head -n 1)"

mapfile -t sources < <(find "${folders[@]}" -path web/node_modules -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sort)
failed=0

# Our headers that `file` includes: "folder/name.h".
own_includes() {
  sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$1"
}

is_widget_header() {
  [ "$1" = QScreen ] || { [ -n "$widgets_dir" ] && [ -e "$widgets_dir/$1" ]; }
}

# The first widget header that `file` includes directly, if any.
widget_include() {
  local header
  for header in $(sed -n 's/^#include <\(Q[A-Za-z]*\)>.*/\1/p' "$1"); do
    if is_widget_header "$header"; then
      echo "$header"
      return
    fi
  done
}

# Dependencies between folders and between units (a header and its source),
# each as "from to" for tsort, which finds any cycle.
folder_edges=()
unit_edges=()
for file in "${sources[@]}"; do
  unit="${file%.*}"
  for included in $(own_includes "$file"); do
    [ "${included%.*}" = "$unit" ] && continue
    unit_edges+=("$unit ${included%.*}")
    [ "${file%%/*}" != "${included%%/*}" ] && folder_edges+=("${file%%/*} ${included%%/*}")
  done
done
printf '%s\n' "${folder_edges[@]}" | sort -u | awk '{ printf "%-9s -> %s\n", $1, $2 }'
for edges in folder_edges unit_edges; do
  declare -n list="$edges"
  if ! printf '%s\n' "${list[@]}" | sort -u | tsort >/dev/null 2>/tmp/check_layers.$$; then
    echo "A cycle among the ${edges%_edges}s:" >&2
    grep -v '^tsort: -: input contains a loop:' /tmp/check_layers.$$ | sed 's/^tsort: /  /' >&2
    failed=1
  fi
  rm -f /tmp/check_layers.$$
done

# Widget code reached from a unit that must hold none, through our headers.
for file in "${sources[@]}"; do
  for unit in "${no_widgets[@]}"; do
    [[ "$file" == "$unit"* ]] || continue
    pending=("$file")
    declare -A seen=()
    while [ ${#pending[@]} -gt 0 ]; do
      current="${pending[0]}"
      pending=("${pending[@]:1}")
      [ -n "${seen[$current]:-}" ] && continue
      seen[$current]=1
      widget="$(widget_include "$current")"
      if [ -n "$widget" ]; then
        echo "$file reaches the widget header <$widget> through $current" >&2
        failed=1
      fi
      for included in $(own_includes "$current"); do
        [ -f "$included" ] && pending+=("$included")
      done
    done
    unset seen
  done
done

# The browser page's C++ reaches nothing but the core.
for edge in "${folder_edges[@]}"; do
  if [ "${edge%% *}" = web ] && [ "${edge#* }" != core ]; then
    echo "web/ reaches ${edge#* }/: the page depends on the core only" >&2
    failed=1
  fi
done

# The core uses no Qt at all.
if grep -ln '^#include <Q' core/* >/dev/null 2>&1; then
  echo "Qt in the core: $(grep -ln '^#include <Q' core/* | tr '\n' ' ')" >&2
  failed=1
fi
exit "$failed"
