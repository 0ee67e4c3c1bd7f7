#!/usr/bin/env bash
# Handheld round-trip figures: lays out a demo installation, starts `gwoman --headless` with its
# LAN station on 127.0.0.1:PORT and runs bench/handheld_roundtrip_bench as that station: eight MAX
# handhelds with Ordercard readers log on, then for each code of CODES EVENTS touch events, one in
# flight per handheld, each timed from the event sent to its screen frame received: code 80 is
# answered with a screen refresh, code 72 ("X") with the four-button main menu (384 bytes). Prints
# per code count, p50, p90, p99, max and the answer's time on a 57,600-baud station line, gwoman's
# resident memory (VmRSS) with the eight logged on, and the disk's sync latency before and after.
# Usage: bench/handheld_roundtrip.sh [EVENTS] [CODES]      (environment: GW_BUILD_DIR, PORT)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

events=${1:-10000}
codes=${2:-80,72}
port=${PORT:-27110}
gw_configure_and_build gwoman gwoman-dbinit handheld_roundtrip_bench

gw_scratch_with_gateway

gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" >/dev/null

gw_step "Running the station on 127.0.0.1:$port and gwoman --headless against it"
gw_print_disk_probe "$work" before
"$GW_BUILD_DIR/bench/handheld_roundtrip_bench" --port "$port" --events "$events" --codes "$codes" \
    --pid-file "$work/gwoman.pid" &
driver_pid=$!
# The status log of every event goes to a file, so that writing it never waits for a reader.
KORVEX_WINDIR=$work/windows QT_QPA_PLATFORM=offscreen \
    "$GW_BUILD_DIR/src/gwoman" --headless </dev/null >/dev/null 2>"$work/gwoman.log" &
gateway_pid=$!
echo "$gateway_pid" >"$work/gwoman.pid"
gw_wait_for_driver "$driver_pid"
gw_print_disk_probe "$work" after
