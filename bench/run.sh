#!/usr/bin/env bash
# The benchmark: builds yrn and sab_len for speed (Release, no sanitizers)
# in build-bench/, writes the fee logs once (1, 10 and 100 MB sets of twenty
# logs, and one WTERM.TEL of 1, 10 and 100 MB), then times yrn against wc -l
# and sab_len against cp with and without an fsync of the copy, prints the
# ratios and the peak memory, and counts with callgrind the instructions
# each program spends on an input line.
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

# Each set is written once and written anew when the generator or the set's
# arguments change; its stamp is written last, so a set cut short by an
# interruption is written again on the next run.
generator=$(sha1sum "$root/bench/gen_logs.py" | cut -c1-12)
sets=()
log_set() {  # NAME MB LOGS SEED
  local dir=$data/$1 want="$generator $2 MB, $3 logs, seed $4"
  sets+=("$1")
  [ "$(cat "$dir/stamp" 2>/dev/null)" = "$want" ] && return
  rm -rf "$dir"
  echo "writing the benchmark logs $1 into $data ..."
  python3 "$root/bench/gen_logs.py" "$dir" "$2" --logs "$3" --seed "$4"
  echo "$want" >"$dir/stamp"
}
mkdir -p "$data"
for mb in 1 10 100; do
  log_set "logs-$mb" "$mb" 20 1
  log_set "wterm-$mb" "$mb" 1 2
done
# Whatever else lies there is left from an earlier layout or run.
for left in "$data"/*; do
  [[ " ${sets[*]} " == *" $(basename "$left") "* ]] || rm -rf "$left"
done

python3 "$root/bench/measure.py" "$build/bin" "$data" "$runs"
