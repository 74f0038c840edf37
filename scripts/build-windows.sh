#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Sinuflex for 64-bit Windows on Debian: the toolchain once per machine
# (scripts/windows-toolchain.sh), then the program, its folder with every library and plugin it needs,
# the portable zip of that folder and the NSIS installer. The last line printed is the folder that
# holds Sinuflex-<version>-win64-setup.exe and Sinuflex-<version>-win64.zip.
# Further arguments go to CMake, for example -DSINUFLEX_INI_TEMPLATE=classroom.ini.
# Sourced (by scripts/test-windows.sh), it only defines its functions.
source "$(dirname "${BASH_SOURCE[0]}")/windows-toolchain.sh"

SINUFLEX_WINDOWS_BUILD="$SINUFLEX_ROOT/build/windows"

# sinuflex_windows_configure BUILD [cmake options...]: configures Sinuflex for Windows in BUILD, with
# its tests, which run under Wine (scripts/wine-run.sh); scripts/test-windows.sh builds them in the
# same folder.
sinuflex_windows_configure() {
  local build="$1"
  shift
  # muParser's and FFTW's pkg-config files, and none of the build machine's.
  PKG_CONFIG_LIBDIR="$SINUFLEX_WINDOWS_LIBS/lib/pkgconfig" PKG_CONFIG_PATH="" \
    cmake -S "$SINUFLEX_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$SINUFLEX_WINDOWS_TOOLCHAIN_FILE" \
    -DCMAKE_PREFIX_PATH="$SINUFLEX_WINDOWS_QT;$SINUFLEX_WINDOWS_LIBS" \
    -DCMAKE_FIND_ROOT_PATH="$SINUFLEX_WINDOWS_QT;$SINUFLEX_WINDOWS_LIBS" \
    -DSINUFLEX_TESTS=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$SINUFLEX_ROOT/scripts/wine-run.sh" \
    "${SINUFLEX_HOST_QT_OPTIONS[@]}" "$@"
}

# sinuflex_windows_version BUILD: the program's version, as CMake knows it.
sinuflex_windows_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# sinuflex_windows_package BUILD OUTPUT: installs the program's folder and makes the zip and the
# installer in OUTPUT.
sinuflex_windows_package() {
  local build="$1" output version
  output="$(realpath -m "$2")"
  version="$(sinuflex_windows_version "$build")"
  local name="Sinuflex-$version-win64"
  rm -rf "$output"
  mkdir -p "$output"
  local folder="$output/$name"
  cmake --install "$build" --prefix "$folder" >/dev/null
  # Without their symbols the libraries take a third of the room (the compiler's runtime keeps its
  # debugging information otherwise).
  find "$folder" -name '*.dll' -o -name '*.exe' | xargs $SINUFLEX_MINGW-strip --strip-unneeded
  # The portable folder: unpacked anywhere, sinuflex.exe runs from it.
  (cd "$output" && zip -q -r -9 "$name.zip" "$name")

  # The installer installs the folder file by file, and its uninstaller removes exactly those files
  # and then the folders, if they are empty.
  local files="$output/files.nsh" unfiles="$output/unfiles.nsh" path dir
  : >"$files"
  : >"$unfiles"
  while IFS= read -r dir; do
    [ "$dir" = "." ] && continue
    echo "CreateDirectory \"\$INSTDIR\\${dir//\//\\}\"" >>"$files"
  done < <(cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | sort)
  while IFS= read -r path; do
    dir="$(dirname "$path")"
    local target="\$INSTDIR"
    [ "$dir" = "." ] || target="\$INSTDIR\\${dir//\//\\}"
    echo "SetOutPath \"$target\"" >>"$files"
    echo "File \"$folder/$path\"" >>"$files"
    echo "Delete \"\$INSTDIR\\${path//\//\\}\"" >>"$unfiles"
  done < <(cd "$folder" && find . -type f -printf '%P\n' | sort)
  echo "SetOutPath \"\$INSTDIR\"" >>"$files"
  while IFS= read -r dir; do
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$unfiles"
  done < <(cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | sort -r)
  local size
  size="$(du -sk "$folder" | cut -f1)"
  makensis -V2 -DVERSION="$version" -DPROGRAM_FOLDER="$folder" -DFILES="$files" -DUNFILES="$unfiles" \
    -DICON="$SINUFLEX_ROOT/resources/icons/sinuflex.ico" -DSIZE_KB="$size" \
    -DOUTPUT="$output/$name-setup.exe" "$SINUFLEX_ROOT/desktop/windows/sinuflex.nsi" >"$output/makensis.log" ||
    { cat "$output/makensis.log" >&2; return 1; }
  rm -f "$files" "$unfiles" "$output/makensis.log"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  sinuflex_windows_toolchain
  sinuflex_windows_configure "$SINUFLEX_WINDOWS_BUILD" "$@" >/dev/null
  cmake --build "$SINUFLEX_WINDOWS_BUILD" --parallel "$(sinuflex_jobs)" --target sinuflex sinuflex_sound sinuflex_help
  sinuflex_windows_package "$SINUFLEX_WINDOWS_BUILD" "$SINUFLEX_WINDOWS_BUILD/package"
  echo "$SINUFLEX_WINDOWS_BUILD/package"
fi
