#!/usr/bin/env bash
# Installs what the tests need (Debian packages, as root), checks that the
# folders include only the folders below them, builds from nothing with
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# (build-test/, so that build/ stays the Release build of the README's
# Install), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/ensure-packages.sh
ensure_packages cmake ninja-build make g++ libgtest-dev nlohmann-json3-dev \
  faketime jlha-utils librsvg2-bin man-db groff-base time

# The folders are layers: nothing includes a folder above its own.
scripts/check-includes.sh

build=${BUILD_DIR:-build-test}
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DYRN_SANITIZE=ON
cmake --build "$build"
cd "$build"
ctest --output-on-failure --no-tests=error -j "$(nproc)"
