# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the web scripts: the toolchain of the browser version. Debian's emscripten compiles Qt for
# WebAssembly (qtbase, qtshadertools, qtmultimedia), muParser and FFTW from Debian's source packages,
# once per machine, into the cache of scripts/crossbuild.sh. Afterwards SINUFLEX_WEB_QT is the Qt prefix
# (its bin/qt-cmake configures the program) and SINUFLEX_WEB_DEPS the prefix of muParser and FFTW.
source "$(dirname "${BASH_SOURCE[0]}")/crossbuild.sh"

# What building and testing the web version needs beside the desktop's packages.
SINUFLEX_WEB_PACKAGES=(
  emscripten nodejs python3 qt6-base-dev qt6-shadertools-dev dpkg-dev zip
  chromium python3-websocket python3-pil fonts-liberation fonts-liberation2 fonts-dejavu-core
)

SINUFLEX_QT_VERSION=6.4.2

# The emscripten of Debian as Qt's build expects an emsdk: Qt reads $EMSDK/.emscripten for the root of
# emscripten and runs emcc from there, and the toolchain file looks for its tools beside it.
sinuflex_web_environment() {
  local emsdk="$SINUFLEX_CACHE/emsdk"
  if [ ! -x "$emsdk/upstream/emscripten/emcc" ]; then
    rm -rf "$emsdk"
    mkdir -p "$emsdk/upstream/emscripten"
    local entry
    for entry in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
      ln -s "$entry" "$emsdk/upstream/emscripten/"
    done
    for entry in emcc em++ emar emranlib emcmake emconfigure emmake em-config emnm emsize emstrip; do
      [ -e "/usr/bin/$entry" ] && ln -sf "/usr/bin/$entry" "$emsdk/upstream/emscripten/$entry"
    done
    # Only Qt reads this file; emcc keeps its own configuration in /usr/share/emscripten.
    printf "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" > "$emsdk/.emscripten"
  fi
  export EMSDK="$emsdk"
  # emscripten's optimizer needs Debian's acorn; node's own fetch breaks how the runtime loads .wasm in node.
  export NODE_PATH=/usr/share/nodejs
  export NODE_OPTIONS=--no-experimental-fetch
}

# Qt for WebAssembly: static, without threads (so that any static web host serves the page, without
# special headers), only the modules the program uses.
SINUFLEX_WEB_QTBASE_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DFEATURE_thread=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_zstd=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
)
SINUFLEX_WEB_MODULE_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_spatialaudio=OFF
)

sinuflex_build_web_qt() {
  local prefix="$1" work
  work="$(mktemp -d)"
  local qtbase shadertools multimedia
  qtbase="$(sinuflex_debian_source qt6-base)" && shadertools="$(sinuflex_debian_source qt6-shadertools)" &&
    multimedia="$(sinuflex_debian_source qt6-multimedia)" || return 1
  (
    set -e
    cmake -G Ninja -S "$qtbase" -B "$work/qtbase" \
      -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DCMAKE_INSTALL_PREFIX="$prefix" "${SINUFLEX_WEB_QTBASE_OPTIONS[@]}" >"$work/qtbase.log"
    cmake --build "$work/qtbase" --parallel "$(sinuflex_jobs)" >>"$work/qtbase.log"
    cmake --install "$work/qtbase" >>"$work/qtbase.log"
    # Qt Multimedia compiles its shaders with the host's qsb, but asks for the target's ShaderTools too.
    local module
    for module in "$shadertools" "$multimedia"; do
      local name
      name="$(basename "$module")"
      "$prefix/bin/qt-cmake" -G Ninja -S "$module" -B "$work/$name" "${SINUFLEX_WEB_MODULE_OPTIONS[@]}" \
        >"$work/$name.log"
      cmake --build "$work/$name" --parallel "$(sinuflex_jobs)" >>"$work/$name.log"
      cmake --install "$work/$name" >>"$work/$name.log"
    done
  ) || { echo "The Qt build failed; the end of its log:" >&2; tail -n 40 "$work"/*.log >&2; rm -rf "$work"; return 1; }
  rm -rf "$work"
}

# muParser (it reports errors by throwing, so with exceptions) and FFTW, static.
sinuflex_build_web_deps() {
  local prefix="$1" work
  work="$(mktemp -d)"
  local muparser fftw
  muparser="$(sinuflex_debian_source muparser)" && fftw="$(sinuflex_debian_source fftw3)" || return 1
  (
    set -e
    emcmake cmake -G Ninja -S "$muparser" -B "$work/muparser" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DENABLE_OPENMP=OFF -DENABLE_SAMPLES=OFF -DENABLE_WIDE_CHAR=OFF \
      -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/muparser.log"
    cmake --build "$work/muparser" --parallel "$(sinuflex_jobs)" >>"$work/muparser.log"
    cmake --install "$work/muparser" >>"$work/muparser.log"
    # FFTW's config.sub does not know emscripten: configured without --host.
    cp -r "$fftw" "$work/fftw"
    cd "$work/fftw"
    emconfigure ./configure --prefix="$prefix" --enable-static --disable-shared --disable-fortran \
      --disable-threads --disable-openmp >"$work/fftw.log" 2>&1
    emmake make -j "$(sinuflex_jobs)" >>"$work/fftw.log" 2>&1
    make install >>"$work/fftw.log" 2>&1
  ) || { echo "The build of muParser or FFTW failed; the end of its log:" >&2; tail -n 40 "$work"/*.log >&2
         rm -rf "$work"; return 1; }
  rm -rf "$work"
}

# sinuflex_web_toolchain: installs the packages, makes what is missing and sets SINUFLEX_WEB_QT and
# SINUFLEX_WEB_DEPS.
sinuflex_web_toolchain() {
  sinuflex_install_packages "${SINUFLEX_WEB_PACKAGES[@]}"
  sinuflex_web_environment
  local emscripten
  emscripten="$(dpkg-query -W -f='${Version}' emscripten)"
  SINUFLEX_WEB_QT="$(sinuflex_cached "qt-$SINUFLEX_QT_VERSION-wasm" \
    "emscripten $emscripten $(declare -f sinuflex_build_web_qt) ${SINUFLEX_WEB_QTBASE_OPTIONS[*]} ${SINUFLEX_WEB_MODULE_OPTIONS[*]}")"
  SINUFLEX_WEB_DEPS="$(sinuflex_cached "muparser-fftw-wasm" "emscripten $emscripten $(declare -f sinuflex_build_web_deps)")"
  sinuflex_cached_build "$SINUFLEX_WEB_QT" sinuflex_build_web_qt
  sinuflex_cached_build "$SINUFLEX_WEB_DEPS" sinuflex_build_web_deps
  export SINUFLEX_WEB_QT SINUFLEX_WEB_DEPS
}
