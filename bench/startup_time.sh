#!/usr/bin/env bash
# Start-up figure: time from exec of `gwoman --headless` to its "Hauptfenster bereit" line, and the
# resident memory at that moment, over several runs on an existing installation.
# Usage: bench/startup_time.sh GWOMAN KORVEX_WINDIR [RUNS]
set -euo pipefail
gwoman=${1:?path of gwoman}; windir=${2:?installation folder (KORVEX_WINDIR)}; runs=${3:-7}
times=(); rss=()
for ((i = 0; i < runs; i++)); do
  log=$(mktemp)
  start=$(date +%s%N)
  KORVEX_WINDIR=$windir "$gwoman" --headless 2>"$log" &
  pid=$!
  until grep -q "Hauptfenster bereit" "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "gwoman ended early:"; cat "$log"; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  rss+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
  kill -TERM "$pid"; wait "$pid" || true
  rm -f "$log"
  times+=("$(( (end - start) / 1000 ))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "start-up to ready, median: $(( $(median "${times[@]}") / 1000 )) ms (all, us: ${times[*]})"
echo "resident memory at ready, median: $(( $(median "${rss[@]}") / 1024 )) MiB (all, KiB: ${rss[*]})"
