# Shared by the scripts: installs the Debian packages the build needs (once), as root or through sudo.
set -euo pipefail

SINUFLEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Everything the build, the tests, the benchmarks and the fuzzers need.
SINUFLEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation fonts-liberation2 fontconfig
  xvfb xauth libxcb1-dev
)

# What only the tests, the benchmarks and the fuzzers need; scripts/run.sh, which builds and starts the
# program alone, leaves these out.
SINUFLEX_CHECK_ONLY_PACKAGES=(libbenchmark-dev clang libclang-rt-14-dev xvfb xauth libxcb1-dev)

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

# sinuflex_build DIR BUILD_TYPE [cmake options...]
sinuflex_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$SINUFLEX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
