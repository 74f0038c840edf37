#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's checks, under Wine in a prefix of their own in a temporary folder: the unit and
# widget tests built for Windows; then the installer and the program: a silent install into a fresh
# prefix, the installed program starting, the start-up guard under a refused user-interface language,
# and a silent uninstall that removes the program's files and leaves the user's settings. Exits
# non-zero on any failure. scripts/test.sh calls it.
source "$(dirname "${BASH_SOURCE[0]}")/build-windows.sh"
started=$SECONDS
sinuflex_windows_toolchain

build="$SINUFLEX_WINDOWS_BUILD"
sinuflex_windows_configure "$build" >/dev/null
cmake --build "$build" --parallel "$(sinuflex_jobs)"

# Wine's own folders, and where it puts menu entries and file associations of the programs it runs,
# all in one temporary folder: nothing reaches the user's home.
scratch="$(mktemp -d)"
cleanup() {
  wineserver -k 2>/dev/null || true
  sinuflex_stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CACHE_HOME="$scratch/home/.cache" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mkdir -p "$HOME"
# A private X server for the programs that show windows: Wine's display is settled when a prefix's
# server starts, so it is there first.
sinuflex_start_xvfb "$scratch" || exit 1

# sinuflex_wine_prefix NAME: a fresh prefix in the scratch folder, its server kept running (without
# it, programs started by the tests hang on the pipes they inherit).
sinuflex_wine_prefix() {
  wineserver -k 2>/dev/null || true
  export WINEPREFIX="$scratch/$1"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot -i >/dev/null 2>&1
}
# sinuflex_wine_environment NAME VALUE: Qt's variables reach a program under Wine only from the
# registry's environment of the user (an empty VALUE removes the variable).
sinuflex_wine_environment() {
  if [ -n "$2" ]; then
    wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >/dev/null
  else
    wine reg delete 'HKCU\Environment' /v "$1" /f >/dev/null 2>&1 || true
  fi
}

status=0
sinuflex_wine_prefix tests
# The tests find Qt's libraries in the Qt build (which finds its plugins beside itself), the compiler's
# runtime beside the compiler; the widgets draw offscreen.
runtime="$(dirname "$($SINUFLEX_MINGW-g++-posix -print-file-name=libstdc++-6.dll)")"
export WINEPATH="$(winepath -w "$SINUFLEX_WINDOWS_QT/bin");$(winepath -w "$runtime");$(winepath -w "/usr/$SINUFLEX_MINGW/lib")"
sinuflex_wine_environment QT_QPA_PLATFORM offscreen
# Offscreen, Qt draws text with the fonts of one folder: the Liberation fonts (which stand for Arial,
# Courier New and the other fonts the program names; tests/windowsfonts.cpp).
mkdir -p "$scratch/fonts"
ln -s /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf "$scratch/fonts/" 2>/dev/null || true
sinuflex_wine_environment QT_QPA_FONTDIR "$(winepath -w "$scratch/fonts")"
tests_started=$SECONDS
ctest --test-dir "$build" --output-on-failure --parallel "$(sinuflex_jobs)" || status=1
echo "Windows tests under Wine: $((SECONDS - tests_started)) s"

# The start-up guard: under a Russian user interface (Wine takes it from LC_ALL) the program ends with
# 197 before any window; offscreen, its stop message goes to the error output and closes at once.
guard=0
LC_ALL=ru_RU.UTF-8 timeout 60 wine "$build/src/sinuflex.exe" 2>/dev/null || guard=$?
[ "$guard" -eq 197 ] && echo "ok: the guard refuses a Russian user interface (exit status 197)" ||
  { echo "FAIL: under a Russian user interface the program ended with $guard, not 197" >&2; status=1; }

# The program on the private X server through Qt's Windows platform, as on a Windows desktop: the
# platform layer's tests once more (the work area is the system's there), then sinuflex.exe itself.
sinuflex_wine_environment QT_QPA_PLATFORM ""
"$SINUFLEX_ROOT/scripts/wine-run.sh" "$build/tests/test_windowsplatform.exe" >"$scratch/platform.txt" ||
  { cat "$scratch/platform.txt"; echo "FAIL: the platform layer's tests on the Windows platform" >&2; status=1; }
grep -q 'workAreaIsTheDesktopWithoutTheTaskBar' "$scratch/platform.txt" &&
  ! grep -q 'SKIP.*workAreaIsTheDesktopWithoutTheTaskBar' "$scratch/platform.txt" &&
  echo "ok: the platform layer's tests on the Windows platform, the work area included"

# A fresh start of sinuflex.exe shows its window and, closed as Windows closes a program (taskkill sends
# the window WM_CLOSE), writes the settings file of a fresh start byte for byte as the Linux program
# does: the fixture that test_settingsfile holds both to.
windowtool="$SINUFLEX_ROOT/build/release/tests/sinuflex_windowtool"
if [ ! -f "$SINUFLEX_ROOT/build/release/build.ninja" ]; then
  cmake -S "$SINUFLEX_ROOT" -B "$SINUFLEX_ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSINUFLEX_TESTS=ON >/dev/null
fi
cmake --build "$SINUFLEX_ROOT/build/release" --target sinuflex_windowtool >/dev/null
settings="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Brindlewick/sinuflex"
settings_windows="$(wine cmd /c echo %APPDATA% | tr -d '\r' | tr '\\' /)/Brindlewick/sinuflex/"
rm -rf "$settings"
wine "$build/src/sinuflex.exe" &
program=$!
title="$("$windowtool" " Sinuflex")" || title=""
sleep 2
wine taskkill /im sinuflex.exe >/dev/null 2>&1
wait "$program" || true
sed "s|<settings folder>/|$settings_windows|g" "$SINUFLEX_ROOT/tests/fixtures/inifiles/freshstart.ini" >"$scratch/expected.ini"
if [ "$title" = " Sinuflex" ] && cmp -s "$scratch/expected.ini" "$settings/sinuflex.ini"; then
  echo "ok: sinuflex.exe shows \"$title\" and writes the settings of a fresh start as the Linux program does"
else
  echo "FAIL: sinuflex.exe showed the title \"$title\"; its settings differ from a fresh start's:" >&2
  diff "$scratch/expected.ini" "$settings/sinuflex.ini" >&2 || true
  status=1
fi
unset WINEPATH

# The program as users get it: the installer, installed silently into a fresh prefix.
sinuflex_windows_package "$build" "$build/package"
version="$(sinuflex_windows_version "$build")"
setup="$build/package/Sinuflex-$version-win64-setup.exe"
sinuflex_wine_prefix install
# The installer ends when it is done; so does wine, which waits for it.
wine "$setup" /S /CurrentUser
programs="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Programs/Sinuflex"
appdata="$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")"
expected=(sinuflex.exe sinuflex-sound.dll English.html German.html LICENSE.txt Qt6Core.dll Qt6Gui.dll
  Qt6Widgets.dll Qt6Multimedia.dll Qt6Network.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll
  imageformats/qjpeg.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll uninstall.exe)
for file in "${expected[@]}"; do
  [ -f "$programs/$file" ] || { echo "FAIL: the installer put no $file into $programs" >&2; status=1; }
done
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Sinuflex.lnk"
[ -f "$shortcut" ] || { echo "FAIL: no Start-menu entry $shortcut" >&2; status=1; }
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindlewick.Sinuflex' /v UninstallString \
  >/dev/null 2>&1 || { echo "FAIL: the program is not listed among the installed apps" >&2; status=1; }

# The installed program starts on the private X server through Qt's Windows platform, and stays up.
wine "$programs/sinuflex.exe" &
program=$!
sleep 5
if kill -0 "$program" 2>/dev/null; then
  echo "ok: the installed program runs"
else
  program_status=0
  wait "$program" || program_status=$?
  echo "FAIL: the installed program ended at start with status $program_status" >&2
  status=1
fi
wineserver -k
wait "$program" 2>/dev/null || true
wineserver -p

# The uninstaller removes the program's files and its entries, and leaves the user's settings and a
# file of the user's in the program's folder alone.
mkdir -p "$appdata/Brindlewick/sinuflex"
echo "[General]" >"$appdata/Brindlewick/sinuflex/sinuflex.ini"
echo "mine" >"$programs/notes.txt"
# The uninstaller runs from a copy of itself in the temporary folder and returns at once: wait until
# it has removed itself.
wine "$programs/uninstall.exe" /S /CurrentUser
for _ in $(seq 120); do
  [ -e "$programs/uninstall.exe" ] || break
  sleep 0.5
done
sleep 1
for file in "${expected[@]}"; do
  [ ! -e "$programs/$file" ] || { echo "FAIL: the uninstaller left $file" >&2; status=1; }
done
[ ! -e "$shortcut" ] || { echo "FAIL: the uninstaller left the Start-menu entry" >&2; status=1; }
[ -f "$programs/notes.txt" ] || { echo "FAIL: the uninstaller removed a file of the user's" >&2; status=1; }
[ -f "$appdata/Brindlewick/sinuflex/sinuflex.ini" ] ||
  { echo "FAIL: the uninstaller removed the user's settings" >&2; status=1; }
[ $status -eq 0 ] && echo "ok: the installer, the installed program and the uninstaller"

echo "Windows checks: $((SECONDS - started)) s in all"
exit $status
