# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build Sinuflex for other homes (the browser, Windows): the Debian source
# packages of the libraries those builds compile themselves, and a cache of finished toolchain builds
# outside the checkout, so that each is made once per machine.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Where finished toolchains and the unpacked sources live: a folder of this machine's user, never the
# checkout (a fresh clone must not lose them, and they are far too large to commit).
SINUFLEX_CACHE="${SINUFLEX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sinuflex}"

# The number of parallel jobs for the toolchain builds: every core, unless SINUFLEX_JOBS says otherwise.
sinuflex_jobs() { echo "${SINUFLEX_JOBS:-$(nproc)}"; }

# Adds a deb-src entry beside each Debian deb entry of this machine's package sources, once.
sinuflex_enable_debian_sources() {
  if grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    grep -q 'debian' "$file" || continue
    # The same stanzas with deb-src for deb: same addresses, suites, components and keyring.
    sed -n 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/; p' "$file" |
      $sudo tee "/etc/apt/sources.list.d/sinuflex-src-$(basename "$file")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^[[:space:]]*deb[[:space:]].*debian' /etc/apt/sources.list; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/sinuflex-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# sinuflex_debian_source PACKAGE: unpacks Debian's source package (with Debian's own patches applied)
# into the cache once and prints its folder.
sinuflex_debian_source() {
  local package="$1" sources="$SINUFLEX_CACHE/sources"
  mkdir -p "$sources"
  (
    # Two builds may ask for the same package at once.
    flock 9
    if ! ls -d "$sources/$package".folder >/dev/null 2>&1; then
      sinuflex_enable_debian_sources >&2
      local work
      work="$(mktemp -d "$sources/.unpack-XXXXXX")"
      (cd "$work" && apt-get source -qq "$package" >&2 2>"$work/apt.log") || {
        cat "$work/apt.log" >&2; rm -rf "$work"; exit 1; }
      local folder
      folder="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
      [ -n "$folder" ] || { echo "apt-get source $package unpacked nothing" >&2; exit 1; }
      mv "$folder" "$sources/"
      basename "$folder" > "$sources/$package.folder"
      rm -rf "$work"
    fi
  ) 9>"$sources/.lock" || return 1
  echo "$sources/$(cat "$sources/$package.folder")"
}

# sinuflex_cached NAME KEY: the cache folder of a toolchain part named NAME whose build is described
# by the text KEY (versions and options): a change of the options makes a new folder.
sinuflex_cached() {
  local name="$1" key="$2"
  echo "$SINUFLEX_CACHE/$name-$(printf '%s' "$key" | sha1sum | cut -c1-12)"
}

# sinuflex_cached_build FOLDER FUNCTION [ARGS...]: runs FUNCTION FOLDER ARGS... to install a toolchain
# part into FOLDER, unless FOLDER is complete already. The mark of completion is written last, so a
# build that failed or was interrupted is thrown away and made again by the next run. (Installed
# files name their prefix, so the build installs where the part stays.)
sinuflex_cached_build() {
  local folder="$1" function="$2"
  shift 2
  [ -f "$folder/.complete" ] && return 0
  local started=$SECONDS
  echo "Building $(basename "$folder") (once per machine, into $SINUFLEX_CACHE)"
  rm -rf "$folder"
  mkdir -p "$folder"
  if ! "$function" "$folder" "$@"; then
    echo "FAIL: building $(basename "$folder")" >&2
    return 1
  fi
  touch "$folder/.complete"
  echo "Built $(basename "$folder") in $((SECONDS - started)) s"
}
