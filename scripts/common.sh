# Shared by the scripts: installs the Debian packages the build needs (once), as root or through sudo.
set -euo pipefail

SINUFLEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SINUFLEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation fonts-liberation2 fontconfig
  xvfb xauth libxcb1-dev
)

sinuflex_install_packages() {
  local missing=()
  for package in "${SINUFLEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# sinuflex_build DIR BUILD_TYPE [cmake options...]
sinuflex_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
