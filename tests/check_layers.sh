#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/ go one way. Every file belongs to the layer of its folder, and the table below says
# which layers each may use: a lower layer never includes a header of a higher one, and no target links
# one. Every header of src/ is included by its path below src/, so that each include names its layer.
# The computation never uses widgets: no file under an engine/ folder, nor in the shared modules,
# includes a header of QtWidgets. Arguments: the source folder, and the folder of QtWidgets' headers.
set -euo pipefail
src="$1"
widgets="$2"
[ -d "$src" ] || { echo "no source folder '$src'" >&2; exit 1; }
[ -d "$widgets" ] || { echo "no QtWidgets headers in '$widgets'" >&2; exit 1; }

# The layers from the ground up, and what each may include besides itself. MODULE stands for each module
# that stands on the main module (the unit* folders but unitmain): its window may use its own
# computation, no other module's. The program's start (the files directly in src/) may use them ALL.
read -r -d '' allowed <<'EOF' || true
platform
StdUnits          platform
unitmain/engine   StdUnits platform
unitmain/window   unitmain/engine StdUnits platform
MODULE/engine     unitmain/engine StdUnits platform
MODULE/window     MODULE/engine unitmain/window unitmain/engine StdUnits platform
program           ALL
EOF

# The layer of a path below src/.
layer_of() {
  case "$1" in
    platform/*) echo platform ;;
    StdUnits/*) echo StdUnits ;;
    unit*/engine/*) echo "${1%%/engine/*}/engine" ;;
    unit*/window/*) echo "${1%%/window/*}/window" ;;
    */*) echo "unknown" ;;
    *) echo program ;;
  esac
}

# May a file of layer $1 use layer $2?
allows() {
  local from="$1" to="$2" module="" pattern row uses
  [ "$from" = "$to" ] && return 0
  pattern="$from"
  if [[ "$from" == unit*/* && "$from" != unitmain/* ]]; then
    module="${from%%/*}"
    pattern="MODULE/${from#*/}"
  fi
  while read -r row uses; do
    [ "$row" = "$pattern" ] || continue
    for use in $uses; do
      [ "$use" = ALL ] && return 0
      [ -n "$module" ] && use="${use/MODULE/$module}"
      [ "$use" = "$to" ] && return 0
    done
    return 1
  done <<<"$allowed"
  return 1
}

declare -A widget_header
for header in "$widgets"/*; do
  widget_header["$(basename "$header")"]=1
done

status=0
files=$(cd "$src" && find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
[ -n "$files" ] || { echo "no source files found under $src" >&2; exit 1; }
count=0
while IFS= read -r file; do
  count=$((count + 1))
  from="$(layer_of "$file")"
  if [ "$from" = unknown ]; then
    echo "FAIL: $file lies in no layer of the table" >&2
    status=1
    continue
  fi
  while IFS= read -r include; do
    kind="${include:0:1}"
    name="${include:1}"
    if [ "$kind" = '<' ]; then
      if [[ "$from" == */engine || "$from" == StdUnits ]] && { [[ "$name" == QtWidgets/* ]] || [ -n "${widget_header[$name]:-}" ]; }; then
        echo "FAIL: $file includes <$name>, a QtWidgets header" >&2
        status=1
      fi
      continue
    fi
    [[ "$name" == *.moc ]] && continue
    if [ ! -f "$src/$name" ]; then
      echo "FAIL: $file includes \"$name\", which is no path below src/" >&2
      status=1
      continue
    fi
    to="$(layer_of "$name")"
    if ! allows "$from" "$to"; then
      echo "FAIL: $file ($from) includes \"$name\" ($to)" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*\)[>"].*/\1/p' "$src/$file")
done <<<"$files"

# The targets: each is made in the CMakeLists.txt of its layer's folder and links only what that layer
# may use.
declare -A target_layer
while IFS= read -r cmake; do
  folder="${cmake%/CMakeLists.txt}"
  [ "$folder" = CMakeLists.txt ] && folder=""
  for target in $(sed -n 's/^[[:space:]]*add_\(library\|executable\)(\([A-Za-z0-9_]*\).*/\2/p' "$src/$cmake"); do
    target_layer[$target]="$(layer_of "${folder:+$folder/}x.cpp")"
  done
done < <(cd "$src" && find . -name CMakeLists.txt | sed 's|^\./||')
links=0
while IFS= read -r cmake; do
  # Each target_link_libraries(...) call on one line, whatever its line breaks.
  while IFS= read -r call; do
    set -- $call
    target="$1"
    shift
    for linked in "$@"; do
      [ -n "${target_layer[$linked]:-}" ] || continue
      links=$((links + 1))
      if ! allows "${target_layer[$target]}" "${target_layer[$linked]}"; then
        echo "FAIL: target $target (${target_layer[$target]}) links $linked (${target_layer[$linked]})" >&2
        status=1
      fi
    done
  done < <(tr '\n' ' ' <"$src/$cmake" | grep -o 'target_link_libraries([^)]*)' |
           sed 's/target_link_libraries(//; s/)$//; s/\b\(PUBLIC\|PRIVATE\|INTERFACE\)\b//g')
done < <(cd "$src" && find . -name CMakeLists.txt | sed 's|^\./||')

[ ${#target_layer[@]} -gt 0 ] && [ $links -gt 0 ] || { echo "no targets or links found under $src" >&2; exit 1; }
[ $status -eq 0 ] && echo "ok: $count files and ${#target_layer[@]} targets ($links links between them) go one way"
exit $status
