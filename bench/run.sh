#!/usr/bin/env bash
# The benchmark: builds yrn and sab_len for speed (Release, no sanitizers)
# in build-bench/, then bench/measure.py writes the sets of fee logs once
# (each in 1, 10 and 100 MB: for yrn twenty logs of all nine formats, for
# sab_len one WTERM.TEL, each set with its own mix of lines), and shows on
# every set what the program makes of it, its time against wc -l and a
# one-line awk sum (yrn) or against cp with and without an fsync of the copy
# (sab_len), its peak memory, and the instructions it spends on an input
# line as callgrind counts them.
#
#   bench/run.sh            RUNS=7 by default; BENCH_DATA=dir for the logs;
#                           CALLGRIND=0 leaves out the instruction counts
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
data=${BENCH_DATA:-$build/data}
runs=${RUNS:-7}
export CALLGRIND=${CALLGRIND:-1}

packages=(cmake ninja-build g++ nlohmann-json3-dev python3 time faketime)
[ "$CALLGRIND" = 0 ] || packages+=(valgrind)
. "$root/scripts/ensure-packages.sh"
ensure_packages "${packages[@]}"

# Quiet while it works; everything it said when it fails.
quiet() {
  local said
  said=$(mktemp)
  if ! "$@" >"$said" 2>&1; then
    cat "$said" >&2
    rm -f "$said"
    echo "bench: failed: $*" >&2
    exit 1
  fi
  rm -f "$said"
}
quiet cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DYRN_SANITIZE=OFF -DYRN_TESTS=OFF
quiet cmake --build "$build" --target yrn sab_len

python3 "$root/bench/measure.py" "$build/bin" "$data" "$runs"
