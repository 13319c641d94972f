#!/usr/bin/env bash
# Builds yrn and shows the status screen of the bundled sample logs.
#
# The samples are fee logs of March 1994, the era of the terminal programs
# that wrote them, so the run takes 20 March 1994 at 21:00 as now (--date).
# Extra arguments go to yrn (for example -P- for plain output).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/ensure-packages.sh
ensure_packages cmake make g++ nlohmann-json3-dev

build=${BUILD_DIR:-build}
# A first build needs no test framework; an existing build keeps its settings.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null
else
  cmake -S . -B "$build" -DYRN_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target yrn -j "$(nproc)" >/dev/null

colour=()
[ -t 1 ] && colour=(-P)
status=0
"$build/bin/yrn" --date 1994-03-20T21:00 -Cexamples/ "${colour[@]}" "$@" examples/ ||
  status=$?
echo "(yrn exited with $status)"
