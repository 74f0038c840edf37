#!/usr/bin/env bash
# Installs what Sinuflex needs, builds the Release program and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
sinuflex_install_packages
sinuflex_build "$SINUFLEX_ROOT/build/release" Release
exec "$SINUFLEX_ROOT/build/release/src/sinuflex" "$@"
