#!/usr/bin/env bash
# NextNumber figure: draws per second from one counter, one process and four at once.
# Usage: bench/next_number_load.sh DRAWER (--sqlite FILE | --odbc TEXT) [COUNT]
# The counter table must exist (gwoman-dbinit creates it).
set -euo pipefail
drawer=${1:?path of next-number-drawer}; mode=${2:?--sqlite or --odbc}; target=${3:?file or connection text}
count=${4:-2000}
run() {
  local procs=$1 start end
  start=$(date +%s%N)
  local pids=()
  for ((p = 0; p < procs; p++)); do
    "$drawer" "$mode" "$target" --name "LOAD$procs" --count "$count" >/dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || { echo "a drawer failed"; exit 1; }; done
  end=$(date +%s%N)
  echo "$procs process(es): $(( procs * count * 1000000000 / (end - start) )) draws/s ($(( procs * count )) draws)"
}
run 1
run 4
