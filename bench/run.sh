#!/usr/bin/env bash
# The benchmark: builds yrn and sab_len for speed (Release, no sanitizers)
# in build-bench/, writes the fee logs once (1, 10 and 100 MB sets of twenty
# logs, and one 100 MB WTERM.TEL), then times yrn against wc -l and sab_len
# against cp and prints the ratios and the peak memory.
#
#   bench/run.sh            RUNS=7 by default; BENCH_DATA=dir for the logs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
data=${BENCH_DATA:-$build/data}
runs=${RUNS:-7}

need=()
[ -x /usr/bin/time ] || need+=(time)
command -v faketime >/dev/null || need+=(faketime)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${need[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DYRN_SANITIZE=OFF -DYRN_TESTS=OFF >/dev/null
cmake --build "$build" --target yrn sab_len >/dev/null

# The logs are written once; a new generator writes them anew.
stamp=$(sha1sum "$root/bench/gen_logs.py" | cut -c1-12)
if [ "$(cat "$data/stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  echo "writing the benchmark logs into $data ..."
  for mb in 1 10 100; do
    python3 "$root/bench/gen_logs.py" "$data/logs-$mb" "$mb"
  done
  python3 "$root/bench/gen_logs.py" "$data/one" 100 --logs 1 --seed 2
  mkdir -p "$data/big"
  mv "$data/one/01/WTERM.TEL" "$data/big/WTERM.TEL"
  rm -rf "$data/one"
  echo "$stamp" >"$data/stamp"
fi

python3 "$root/bench/measure.py" "$build/bin" "$data" "$runs"
