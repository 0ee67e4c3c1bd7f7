#!/usr/bin/env bash
# SendOrder and kitchen-ticket figures against their floor, on the embedded file.
#   send_order_bench      a 10-line pad sent, tickets on three FILE: destinations (200 sends)
#   kitchen_ticket_bench  30 positions to three FILE: destinations (200 runs)
# Each times its runs on one database, then writes the statements of one more run. The floor is
# that run's writes replayed by sqlite3 in one transaction on the demo database (REPLAYS times,
# less as many empty transactions, the median of three such pairs), plus the three archive saves
# the run makes, each as the gateway saves an archive: a new file written, synced and renamed over
# the old one (gw_archive_save_probe's median, measured right after the run). Earlier runs counted
# a save as one block overwritten in place and synced (the disk probe's median); that ratio is
# printed too. Prints median, p99, floor and p99 / floor, with the disk probe before and after.
# That floor is a median beside the benchmark's p99, so the disk's tail counts on one side only,
# and it is measured after the benchmark, not beside it, on a disk whose sync latency changes from one
# minute to the next on a shared machine. The benchmark therefore also times a floor run after each
# of its own runs (bench/engine_floor.cpp: the engine's own library, the writes in one transaction
# and the archive saves, timed together); its median and p99 are printed last, then
# p99 / floor p99 and median / floor median.
# Usage: bench/send_order_figures.sh [REPLAYS]          (environment: GW_BUILD_DIR)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

replays=${1:-50}
gw_configure_and_build gwoman-dbinit send_order_bench kitchen_ticket_bench
gw_scratch_with_gateway
command -v sqlite3 >/dev/null || gw_die "sqlite3 (the engine's own client) is not installed"

db=$work/floor.db
"$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" --sqlite "$db" --demo >/dev/null

nanoseconds() { # file of SQL
    local start end
    start=$(date +%s%N)
    sqlite3 -bail "$db" <"$1" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# Microseconds of the writes in FILE, replayed in one transaction.
replay_us() { # statements file
    grep -E '^(INSERT|UPDATE|DELETE)' "$1" >"$work/writes.sql" || gw_die "no writes in $1"
    local i round floors=()
    for ((i = 0; i < replays; i++)); do
        printf 'BEGIN IMMEDIATE;\n'
        cat "$work/writes.sql"
        printf 'COMMIT;\n'
    done >"$work/replays.sql"
    for ((i = 0; i < replays; i++)); do printf 'BEGIN IMMEDIATE;\nCOMMIT;\n'; done >"$work/empty.sql"
    for ((round = 0; round < 3; round++)); do
        local empty replay
        empty=$(nanoseconds "$work/empty.sql")
        replay=$(nanoseconds "$work/replays.sql")
        floors+=($(((replay - empty) / replays / 1000)))
    done
    printf '%s\n' "${floors[@]}" | sort -n | sed -n 2p
}

# One benchmark: its figures, the floor and the ratio.
measure() { # title, bench program, archive saves per run, benchmark filter
    echo "== $1"
    gw_print_disk_probe "$work" before
    GW_BENCH_STATEMENTS=$work/statements.sql "$GW_BUILD_DIR/bench/$2" --benchmark_filter="$4" \
        --benchmark_format=json >"$work/figures.json"
    local probe save writes replay
    probe=$(gw_disk_probe "$work")
    save=$(gw_archive_save_probe "$work")
    writes=$(grep -cE '^(INSERT|UPDATE|DELETE)' "$work/statements.sql" || true)
    replay=$(replay_us "$work/statements.sql")
    python3 - "$work/figures.json" "$replay" "${probe% *}" "$3" "$(wc -l <"$work/statements.sql")" "$writes" \
        "${save% *}" "${save#* }" <<'PY'
import json, sys
figures = sys.argv[1]
replay, probe, saves, statements, writes, save, save_p99 = map(int, sys.argv[2:9])
run = [b for b in json.load(open(figures))["benchmarks"] if "median_ms" in b][-1]
floor = (replay + saves * save) / 1000
in_place = (replay + saves * probe) / 1000
print(f"{run['name']}: median {run['median_ms']:.2f} ms, p99 {run['p99_ms']:.2f} ms ({run['iterations']} runs)")
print(f"statements per run: {statements}, of them writes: {writes}")
print(f"archive save (new file, fdatasync, rename): median {save} us, p99 {save_p99} us")
print(f"engine floor: sqlite3 replaying the writes in one transaction {replay / 1000:.2f} ms"
      f" + {saves} archive saves at {save} us = {floor:.2f} ms")
print(f"p99 / floor = {run['p99_ms'] / floor:.2f}, median / floor = {run['median_ms'] / floor:.2f}")
print(f"with each save counted as the disk probe ({probe} us, floor {in_place:.2f} ms):"
      f" p99 / floor = {run['p99_ms'] / in_place:.2f}, median / floor = {run['median_ms'] / in_place:.2f}")
print(f"floor between the runs (sqlite3 library: the writes in one transaction + {saves} archive saves, timed"
      f" together, one after each run): median {run['floor_median_ms']:.2f} ms, p99 {run['floor_p99_ms']:.2f} ms")
print(f"p99 / floor p99 = {run['p99_ms'] / run['floor_p99_ms']:.2f},"
      f" median / floor median = {run['median_ms'] / run['floor_median_ms']:.2f}")
PY
    gw_print_disk_probe "$work" after
}

measure "SendOrder, 10 lines, tickets on 3 destinations (FILE: archives)" send_order_bench 3 SendOrder
measure "Kitchen tickets, 30 positions, 3 destinations (FILE: archives)" kitchen_ticket_bench 3 ToFiles
