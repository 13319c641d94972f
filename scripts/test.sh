#!/usr/bin/env bash
# Installs what the tests need (Debian packages, as root), builds from
# nothing with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ libgtest-dev faketime jlha-utils
          nlohmann-json3-dev librsvg2-bin man-db groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

build=${BUILD_DIR:-build}
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DYRN_SANITIZE=ON
cmake --build "$build"
cd "$build"
ctest --output-on-failure --no-tests=error -j "$(nproc)"
