# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: installs the Debian packages the build needs (once), as root or through sudo.
set -euo pipefail

SINUFLEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Everything the build, the tests, the benchmarks and the fuzzers need (Qt's private headers only for the
# tests, which turn its accessibility on as a screen reader would).
SINUFLEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-base-private-dev
  libmuparser-dev libfftw3-dev libsndfile1-dev libpulse-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation fonts-liberation2 fontconfig libfontconfig-dev
  tidy
  pulseaudio pulseaudio-utils
  desktop-file-utils appstream dpkg-dev file lintian
  xvfb xauth libxcb1-dev libxcb-damage0-dev
)
# The Windows build and its tests (scripts/windows-toolchain.sh, build-windows.sh, test-windows.sh):
# the MinGW-w64 cross compilers, Wine to run the tests, NSIS for the installer, zip for the portable
# folder, and the host's Qt shader tool that Qt Multimedia's cross build asks for.
SINUFLEX_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 nsis zip qt6-shadertools-dev
)
SINUFLEX_PACKAGES+=("${SINUFLEX_WINDOWS_PACKAGES[@]}")

# What only the tests, the benchmarks and the fuzzers need; scripts/run.sh, which builds and starts the
# program alone, leaves these out.
SINUFLEX_CHECK_ONLY_PACKAGES=(
  qt6-base-private-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth libxcb1-dev libxcb-damage0-dev
  tidy pulseaudio pulseaudio-utils desktop-file-utils appstream dpkg-dev file lintian
  "${SINUFLEX_WINDOWS_PACKAGES[@]}"
)

# The packages the program itself needs to build and run.
sinuflex_program_packages() {
  local package
  for package in "${SINUFLEX_PACKAGES[@]}"; do
    [[ " ${SINUFLEX_CHECK_ONLY_PACKAGES[*]} " == *" $package "* ]] || echo "$package"
  done
}

# sinuflex_install_packages [package...]: the given packages, or all of SINUFLEX_PACKAGES.
sinuflex_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${SINUFLEX_PACKAGES[@]}")
  local missing=()
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The program's version, as the top CMakeLists.txt gives it ("0.1").
sinuflex_version() {
  sed -n 's/^project(Sinuflex VERSION \([0-9.]*\).*/\1/p' "$SINUFLEX_ROOT/CMakeLists.txt"
}

# sinuflex_build DIR BUILD_TYPE [cmake options...]
sinuflex_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}

# The files an installation holds, relative to its prefix (scripts/check-install.sh, check-package.sh).
SINUFLEX_APP_ID=org.brindlewick.Sinuflex
# The sound plugin, which the program loads from its own folder when a tone is first asked for.
SINUFLEX_SOUND_PLUGIN=libsinuflex-sound.so
sinuflex_installed_files() {
  echo lib/sinuflex/sinuflex lib/sinuflex/$SINUFLEX_SOUND_PLUGIN lib/sinuflex/English.html \
    lib/sinuflex/German.html bin/sinuflex \
    share/applications/$SINUFLEX_APP_ID.desktop share/metainfo/$SINUFLEX_APP_ID.metainfo.xml \
    share/icons/hicolor/scalable/apps/$SINUFLEX_APP_ID.svg \
    share/man/man1/sinuflex.1.gz share/doc/sinuflex/copyright share/doc/sinuflex/changelog.gz
  for size in 16 22 24 32 48 64 128 256; do
    echo share/icons/hicolor/${size}x${size}/apps/$SINUFLEX_APP_ID.png
  done
}

# sinuflex_check_start PREFIX: starts the installed program offscreen with the launcher's command, as
# the menu does, and checks that it runs from its own folder there, where its help pages are and its
# sound plugin with every library it needs.
sinuflex_check_start() {
  local prefix="$1" home
  home="$(mktemp -d)"
  local command
  command="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$SINUFLEX_APP_ID.desktop")"
  PATH="$prefix/bin:$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen $command &
  local pid=$! exe=""
  for _ in $(seq 50); do
    sleep 0.1
    exe="$(readlink "/proc/$pid/exe" 2>/dev/null || true)"
    [ "$exe" = "$(readlink -f "$prefix/lib/sinuflex/sinuflex")" ] && break
  done
  sleep 1
  local status=0
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the installed program ended at start" >&2; status=1
  elif [ "$exe" != "$(readlink -f "$prefix/lib/sinuflex/sinuflex")" ]; then
    echo "FAIL: the program runs as '$exe', not from $prefix/lib/sinuflex" >&2; status=1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  # The program's folder, as it sees it (its executable with the link resolved), holds the help pages.
  local page
  for page in English.html German.html; do
    if [ ! -f "$(dirname "$exe")/$page" ]; then
      echo "FAIL: no help page $page beside the running program ($(dirname "$exe"))" >&2; status=1
    fi
  done
  local plugin
  plugin="$(dirname "$exe")/$SINUFLEX_SOUND_PLUGIN"
  if [ ! -f "$plugin" ]; then
    echo "FAIL: no sound plugin $SINUFLEX_SOUND_PLUGIN beside the running program ($(dirname "$exe"))" >&2; status=1
  elif ! ldd "$plugin" >/dev/null || ldd "$plugin" | grep -q 'not found'; then
    echo "FAIL: the sound plugin's libraries are not all there: $(ldd "$plugin" 2>&1 | grep 'not found')" >&2
    status=1
  fi
  [ $status -eq 0 ] && echo "ok: started through $prefix/bin/sinuflex, runs as $exe beside its help pages and sound plugin"
  return $status
}

# sinuflex_start_xvfb FOLDER: starts a private Xvfb of 1920 × 1080 for the programs that show windows,
# its display number and log in FOLDER, and exports DISPLAY for it; sinuflex_stop_xvfb ends it.
sinuflex_xvfb=""
sinuflex_start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$1/display" 2>"$1/xvfb.log" &
  sinuflex_xvfb=$!
  # The server writes its display number to the file once it accepts connections.
  for _ in $(seq 100); do
    [ -s "$1/display" ] && break
    kill -0 "$sinuflex_xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$1/display" ] || { echo "Xvfb did not start:" >&2; cat "$1/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n 1 "$1/display")"
}
sinuflex_stop_xvfb() {
  [ -n "$sinuflex_xvfb" ] || return 0
  kill "$sinuflex_xvfb" 2>/dev/null || true
  wait "$sinuflex_xvfb" 2>/dev/null || true
  sinuflex_xvfb=""
}
