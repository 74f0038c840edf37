#!/usr/bin/env bash
# Checks the help pages in each folder given: both languages are there, tidy finds neither errors nor
# warnings, every picture and page they refer to is in the folder, every #anchor exists, and nothing
# is fetched from elsewhere.
set -uo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v tidy >/dev/null || { echo "FAIL: tidy is not installed (Debian package tidy)"; exit 1; }

for dir in "$@"; do
  for page in English.html German.html; do
    file="$dir/$page"
    [ -f "$file" ] || { fail "$file is missing"; continue; }
    if ! report=$(tidy -errors -quiet -utf8 "$file" 2>&1); then
      fail "$file is not valid HTML:"
      echo "$report"
    fi
    while IFS= read -r reference; do
      [ -n "$reference" ] || continue
      case "$reference" in
        *:* | //*) fail "$file refers to something outside the program: $reference" ;;
        \#*) grep -q "id=\"${reference#\#}\"" "$file" || fail "$file has no anchor $reference" ;;
        *) [ -f "$dir/${reference%%#*}" ] || fail "$file refers to a missing file: $reference" ;;
      esac
    done < <(grep -o -E '(src|href)="[^"]*"' "$file" | sed -E 's/^(src|href)="(.*)"$/\2/')
    grep -q -E '@import|url\(' "$file" && fail "$file loads style sheets or pictures through CSS"
    [ "$(grep -c '<img ' "$file")" -ge 1 ] || fail "$file shows no picture of the program"
  done
done

[ "$failures" -eq 0 ] && echo "help pages: all checks passed"
exit $((failures > 0))
