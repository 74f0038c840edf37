#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Sinuflex with CPack, build/package/package/sinuflex_VERSION_ARCH.deb; the
# web version as build/package/package/sinuflex-VERSION-web.zip (the site folder of
# scripts/build-web.sh, ready for any static web host); and the Windows installer and portable zip
# (scripts/build-windows.sh) in build/windows/package/.
# It is compiled with Debian's own build flags (hardening included) and stripped; its dependencies come
# from the libraries the executable uses. Further arguments go to CMake, for example
#   scripts/package.sh -DSINUFLEX_INI_TEMPLATE=classroom.ini -DSINUFLEX_MAINTAINER="Name <address>"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sinuflex_install_packages

dir="$SINUFLEX_ROOT/build/package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Only the program is built: the tests and benchmarks are not part of the package.
cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@"
cmake --build "$dir" --parallel "$(nproc)" --target sinuflex
rm -f "$dir"/package/sinuflex_*.deb
(cd "$dir" && cpack -G DEB)
ls "$dir"/package/sinuflex_*.deb

# The web version's site, zipped with its folder named after the version.
site="$(bash "$SINUFLEX_ROOT/scripts/build-web.sh" | tail -n 1)"
web="sinuflex-$(sinuflex_version)-web"
staging="$(mktemp -d)"
cp -r "$site" "$staging/$web"
rm -f "$dir/package/$web.zip"
(cd "$staging" && zip -q -r -X "$dir/package/$web.zip" "$web")
rm -rf "$staging"
ls "$dir/package/$web.zip"

# The Windows installer and portable zip, cross-built (scripts/build-windows.sh).
windows="$(bash "$SINUFLEX_ROOT/scripts/build-windows.sh" | tail -n 1)"
ls "$windows"/Sinuflex-*-win64-setup.exe "$windows"/Sinuflex-*-win64.zip
