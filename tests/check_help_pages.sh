#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the help pages in each folder given: both languages are there, tidy finds neither errors nor
# warnings, every picture and page they refer to is in the folder, every #anchor exists, every picture
# has the width and height the page gives it, and nothing is fetched from elsewhere.
#
# With --pictures LIST (help/pictures.txt: a picture and the script that makes it on each line, both
# relative to the project's folder) it also checks the list: each listed picture exists and is named by
# its script, each picture a page in the list's folder shows is listed, and no picture there is left
# over unlisted.
#
#   check_help_pages.sh [--pictures LIST] FOLDER...
set -uo pipefail
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v tidy >/dev/null || { echo "FAIL: tidy is not installed (Debian package tidy)"; exit 1; }

list=""
if [ "${1:-}" = "--pictures" ]; then
  list="$2"
  shift 2
fi

# The width and height of a PNG file, from its header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  set -- $bytes
  [ $# -eq 8 ] || return 1
  echo "$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 )) $(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 ))"
}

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

    # Each picture as large as the page says; an <img> may span lines, so the page is read as one.
    while IFS= read -r image; do
      src=$(sed -E 's/.*src="([^"]*)".*/\1/' <<<"$image")
      width=$(sed -nE 's/.*width="([0-9]+)".*/\1/p' <<<"$image")
      height=$(sed -nE 's/.*height="([0-9]+)".*/\1/p' <<<"$image")
      [ -f "$dir/$src" ] || continue
      [ -n "$width" ] && [ -n "$height" ] || { fail "$file gives $src no width and height"; continue; }
      size=$(png_size "$dir/$src") || { fail "$dir/$src is no PNG picture"; continue; }
      [ "$size" = "$width $height" ] ||
        fail "$file shows $src at $width x $height, but the picture is ${size/ / x }"
    done < <(tr '\n' ' ' <"$file" | grep -o -E '<img [^>]*>')
  done
done

if [ -n "$list" ]; then
  if [ ! -f "$list" ]; then
    fail "the list of pictures $list is missing"
  else
    root="$(cd "$(dirname "$list")/.." && pwd)"
    folder="$(basename "$(dirname "$list")")"
    listed=()
    while read -r picture script rest; do
      case "$picture" in '' | \#*) continue ;; esac
      listed+=("$picture")
      [ -n "$script" ] && [ -z "$rest" ] || { fail "$list: '$picture $script $rest' is not a picture and its script"; continue; }
      [ -f "$root/$picture" ] || fail "$list names $picture, which does not exist"
      if [ ! -x "$root/$script" ]; then
        fail "$list names $script for $picture, which is no executable script"
      elif ! grep -qF "$(basename "$picture")" "$root/$script"; then
        fail "$script does not make $picture, as $list says"
      fi
    done <"$list"
    shown=$(for page in English.html German.html; do
              [ -f "$root/$folder/$page" ] &&
                tr '\n' ' ' <"$root/$folder/$page" | grep -o -E '<img [^>]*>' | sed -nE 's/.*src="([^"]*)".*/\1/p'
            done | sort -u)
    for src in $shown; do
      [[ " ${listed[*]} " == *" $folder/$src "* ]] || fail "$folder/$src is shown by a help page but not listed in $list"
    done
    for picture in "$root/$folder"/*.png; do
      [ -e "$picture" ] || continue
      [[ " ${listed[*]} " == *" $folder/$(basename "$picture") "* ]] ||
        fail "$folder/$(basename "$picture") is not listed in $list: no script makes it"
    done
  fi
fi

[ "$failures" -eq 0 ] && echo "help pages: all checks passed"
exit $((failures > 0))
