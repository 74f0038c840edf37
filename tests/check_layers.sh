#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The computation never uses widgets: no file under an engine/ folder, nor in the shared modules,
# includes a header of QtWidgets. Arguments: the source folder, and the folder of QtWidgets' headers.
set -euo pipefail
src="$1"
widgets="$2"
[ -d "$widgets" ] || { echo "no QtWidgets headers in '$widgets'" >&2; exit 1; }
declare -A widget_header
for header in "$widgets"/*; do
  widget_header["$(basename "$header")"]=1
done
status=0
files=$(find "$src" -path '*/engine/*' -o -path "$src/StdUnits/*" | grep -E '\.(h|cpp)$')
[ -n "$files" ] || { echo "no engine files found under $src" >&2; exit 1; }
while IFS= read -r file; do
  while IFS= read -r name; do
    if [[ "$name" == QtWidgets/* ]] || [ -n "${widget_header[$name]:-}" ]; then
      echo "FAIL: ${file#$src/} includes <$name>, a QtWidgets header" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^>"]*\)[>"].*/\1/p' "$file")
done <<<"$files"
[ $status -eq 0 ] && echo "ok: $(wc -l <<<"$files") engine files include no QtWidgets header"
exit $status
