#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries Sinuflex for Windows is built with, cross-built once per machine into the cache
# (scripts/crossbuild.sh) from Debian's source packages with Debian's MinGW-w64 compilers: Qt's base
# (Core, Gui, Widgets, Network, Test and the Windows platform, style and picture plugins) and Qt
# Multimedia (for QAudioSink over WASAPI), both shared, and muParser and FFTW, both static.
# Source it and call sinuflex_windows_toolchain: it builds what is missing and sets
#   SINUFLEX_WINDOWS_QT    the installed Qt for Windows (CMAKE_PREFIX_PATH, plugins/, bin/*.dll)
#   SINUFLEX_WINDOWS_LIBS  the installed muParser and FFTW (lib/pkgconfig)
# Run as a script, it builds and prints both. SINUFLEX_JOBS sets the number of parallel jobs.
source "$(dirname "${BASH_SOURCE[0]}")/crossbuild.sh"

SINUFLEX_WINDOWS_TOOLCHAIN_FILE="$SINUFLEX_ROOT/cmake/mingw-w64-x86_64.cmake"
SINUFLEX_MINGW=x86_64-w64-mingw32
# The host Qt of the same version supplies moc, rcc, uic and qsb to the cross builds.
SINUFLEX_HOST_QT_OPTIONS=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# Only what the program uses. The platform plugin needs OpenGL, the offscreen plugin (for the widget
# tests) FreeType; every picture library is Qt's own copy, so nothing of the build machine leaks in.
# Debian's tarball lacks the tablet header of Windows, so tablet events are off. The Direct2D platform
# plugin is not needed (Direct2D itself stays: Qt's DirectWrite font database needs it).
SINUFLEX_WINDOWS_QTBASE_OPTIONS=(
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF -DFEATURE_vulkan=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_testlib_selfcover=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)
# Qt Multimedia's Windows backend only: no FFmpeg, no spatial audio; only its library is built.
SINUFLEX_WINDOWS_QTMULTIMEDIA_OPTIONS=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_spatialaudio=OFF -DFEATURE_ffmpeg=OFF
)

# sinuflex_windows_cmake_build SOURCE BUILD PREFIX [cmake options...]: configures, builds and installs one
# CMake project for Windows, then removes its build folder. SINUFLEX_WINDOWS_TARGET, when set, builds
# only that target and installs only the folder SINUFLEX_WINDOWS_INSTALL of the build (and what the
# build's top folder installs itself).
sinuflex_windows_cmake_build() {
  local source="$1" build="$2" prefix="$3"
  shift 3
  local target=() install="$build"
  [ -n "${SINUFLEX_WINDOWS_TARGET:-}" ] && target=(--target "$SINUFLEX_WINDOWS_TARGET")
  [ -n "${SINUFLEX_WINDOWS_INSTALL:-}" ] && install="$build/$SINUFLEX_WINDOWS_INSTALL"
  # A build folder left by an interrupted run is not trusted.
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$SINUFLEX_WINDOWS_TOOLCHAIN_FILE" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
    >"$build.configure.log" 2>&1 || { tail -n 40 "$build.configure.log" >&2; return 1; }
  cmake --build "$build" --parallel "$(sinuflex_jobs)" "${target[@]}" >"$build.build.log" 2>&1 ||
    { grep -B2 -A12 -m3 'FAILED\|error:' "$build.build.log" >&2; return 1; }
  if [ "$install" != "$build" ]; then
    cmake -DCMAKE_INSTALL_LOCAL_ONLY=ON -P "$build/cmake_install.cmake" >"$build.install.log" 2>&1 ||
      { tail -n 20 "$build.install.log" >&2; return 1; }
  fi
  cmake --install "$install" >>"$build.install.log" 2>&1 || { tail -n 20 "$build.install.log" >&2; return 1; }
  rm -rf "$build" "$build".*.log
}

sinuflex_windows_build_qtbase() {
  local prefix="$1" source
  source="$(sinuflex_debian_source qt6-base)"
  sinuflex_windows_cmake_build "$source" "$prefix.qtbase-build" "$prefix" "${SINUFLEX_HOST_QT_OPTIONS[@]}" \
    "${SINUFLEX_WINDOWS_QTBASE_OPTIONS[@]}"
}

sinuflex_windows_build_qtmultimedia() {
  local prefix="$1" qt="$2" source
  source="$(sinuflex_debian_source qt6-multimedia)"
  # Qt Multimedia's sources name Windows headers with capitals that MinGW spells in lower case: a
  # folder of aliases on the include path.
  local aliases="$prefix.aliases" header
  mkdir -p "$aliases"
  for header in Mferror.h Mfidl.h Mfreadwrite.h Mfapi.h Mfobjects.h Wmcodecdsp.h Dbt.h InitGuid.h \
    Functiondiscoverykeys_devpkey.h Ks.h Ksmedia.h Mmdeviceapi.h Audioclient.h Propkey.h; do
    local lower
    lower="$(echo "$header" | tr 'A-Z' 'a-z')"
    [ -f "/usr/$SINUFLEX_MINGW/include/$lower" ] && ln -sf "/usr/$SINUFLEX_MINGW/include/$lower" "$aliases/$header"
  done
  ln -sf "$qt/include/QtCore/qurl.h" "$aliases/QUrl.h"
  # Its search for Windows Media Foundation asks for the libraries with capitals (Mf, Mfplat ...),
  # which MinGW ships in lower case; given here, on the first configure, before the feature is cached.
  local wmf=() library
  for library in mf mfuuid mfplat mfcore propsys; do
    wmf+=("-DWMF_$(echo "$library" | tr 'a-z' 'A-Z')_LIBRARY=/usr/$SINUFLEX_MINGW/lib/lib$library.a")
  done
  # Only the library: QAudioSink and the Windows audio backend live in it. Qt's media plugin (for
  # players and cameras) would want Qt Concurrent and is never loaded by the program.
  local status=0
  SINUFLEX_WINDOWS_TARGET=Multimedia SINUFLEX_WINDOWS_INSTALL=src/multimedia sinuflex_windows_cmake_build "$source" "$prefix.qtmultimedia-build" "$qt" "${SINUFLEX_HOST_QT_OPTIONS[@]}" \
    -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" -DQt6ShaderTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6ShaderTools \
    -DCMAKE_CXX_FLAGS="-I$aliases" "${wmf[@]}" "${SINUFLEX_WINDOWS_QTMULTIMEDIA_OPTIONS[@]}" || status=1
  rm -rf "$aliases"
  return $status
}

sinuflex_windows_build_libs() {
  local prefix="$1" muparser fftw
  muparser="$(sinuflex_debian_source muparser)"
  fftw="$(sinuflex_debian_source fftw3)"
  sinuflex_windows_cmake_build "$muparser" "$prefix.muparser-build" "$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DENABLE_SAMPLES=OFF -DENABLE_OPENMP=OFF -DENABLE_WIDE_CHAR=OFF || return 1
  # FFTW's own aligned allocator: MinGW has none that FFTW's checks recognise.
  sinuflex_windows_cmake_build "$fftw" "$prefix.fftw-build" "$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF \
    -DENABLE_SSE2=ON -DENABLE_AVX=ON -DDISABLE_FORTRAN=ON -DCMAKE_C_FLAGS=-DWITH_OUR_MALLOC || return 1
}

# Qt's base and Qt Multimedia go into one prefix, one part of the cache: the program's folder takes
# the DLLs and plugins of both from there.
sinuflex_windows_build_qt() {
  local prefix="$1" started=$SECONDS
  sinuflex_windows_build_qtbase "$prefix" || return 1
  echo "  qtbase: $((SECONDS - started)) s"
  started=$SECONDS
  sinuflex_windows_build_qtmultimedia "$prefix" "$prefix" || return 1
  echo "  qtmultimedia: $((SECONDS - started)) s"
}

# Builds what is missing and sets SINUFLEX_WINDOWS_QT and SINUFLEX_WINDOWS_LIBS.
sinuflex_windows_toolchain() {
  sinuflex_install_packages "${SINUFLEX_WINDOWS_PACKAGES[@]}"
  local compiler
  compiler="$($SINUFLEX_MINGW-g++-posix -dumpfullversion)"
  SINUFLEX_WINDOWS_QT="$(sinuflex_cached windows-qt "qt 6.4.2 mingw $compiler ${SINUFLEX_WINDOWS_QTBASE_OPTIONS[*]} \
multimedia ${SINUFLEX_WINDOWS_QTMULTIMEDIA_OPTIONS[*]}")"
  sinuflex_cached_build "$SINUFLEX_WINDOWS_QT" sinuflex_windows_build_qt || return 1
  SINUFLEX_WINDOWS_LIBS="$(sinuflex_cached windows-libs "muparser 2.3.3 fftw 3.3.10 mingw $compiler sse2 avx static")"
  sinuflex_cached_build "$SINUFLEX_WINDOWS_LIBS" sinuflex_windows_build_libs || return 1
  export SINUFLEX_WINDOWS_QT SINUFLEX_WINDOWS_LIBS
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  sinuflex_windows_toolchain
  echo "SINUFLEX_WINDOWS_QT=$SINUFLEX_WINDOWS_QT"
  echo "SINUFLEX_WINDOWS_LIBS=$SINUFLEX_WINDOWS_LIBS"
fi
