#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inspects the Debian package that scripts/package.sh built (or the one named): its fields and
# dependencies, its file list, the unpacked program started through /usr/bin/sinuflex, and lintian,
# which must report no errors (its warnings are shown).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
deb="${1:-$(ls "$SINUFLEX_ROOT"/build/package/package/sinuflex_*.deb | head -n 1)}"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = sinuflex ] || fail "package name '$(field Package)'"
[ "$(field Section)" = education ] || fail "section '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "maintainer line '$(field Maintainer)'"
[ -n "$(field Description | sed -n 2p)" ] || fail "no long description"
# The dependencies come from the libraries the executable and its sound plugin link, each with its
# lowest version: Qt Multimedia and libpulse come through the plugin, which the program loads on first
# use; muParser and FFTW read and transform the user's functions.
depends="$(field Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libpulse0 \
  libmuparser2v5 libfftw3-double3; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library with a version: $depends"
done
echo "Depends: $depends"

# Every file of an installation, under /usr, and nothing outside /usr.
contents="$(dpkg-deb --contents "$deb")"
listing="$(awk '{print $6}' <<<"$contents")"
for file in $(sinuflex_installed_files); do
  grep -qx "./usr/$file" <<<"$listing" || fail "the package lacks /usr/$file"
done
outside="$(grep -v -e '^\./usr/' -e '^\./$' <<<"$listing" || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -q ' ./usr/bin/sinuflex -> ../lib/sinuflex/sinuflex$' <<<"$contents" ||
  fail "/usr/bin/sinuflex is not the link to ../lib/sinuflex/sinuflex"

# The unpacked program runs from its own folder beside its help pages; the copyright file names the
# licence in the machine-readable format.
root="$(mktemp -d)"
dpkg-deb --extract "$deb" "$root"
copyright="$root/usr/share/doc/sinuflex/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: GPL-3+$' "$copyright" || fail "the copyright file does not name GPL-3+"
sinuflex_check_start "$root/usr" || status=1
rm -rf "$root"

# lintian: errors fail the check; warnings are shown.
report="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' || true)"
[ -n "$report" ] && echo "$report"
grep -q '^E: ' <<<"$report" && fail "lintian reports errors"

[ $status -eq 0 ] && echo "Package checks passed: $deb"
exit $status
