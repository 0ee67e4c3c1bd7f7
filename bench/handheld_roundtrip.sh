#!/usr/bin/env bash
# Handheld round-trip figures: lays out a demo installation, starts `gwoman --headless` with its
# LAN station on 127.0.0.1:PORT and runs bench/handheld_roundtrip_bench as that station: eight MAX
# handhelds log on, then 10,000 touch events (code 80: the gateway answers with a screen refresh),
# one in flight per handheld, each timed from the event sent to its screen frame received. Prints
# count, p50, p90, p99, max and gwoman's resident memory (VmRSS) with the eight logged on.
# Usage: bench/handheld_roundtrip.sh [EVENTS] [CODE]       (environment: GW_BUILD_DIR, PORT)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

events=${1:-10000}
code=${2:-80}
port=${PORT:-27110}
gw_configure_and_build gwoman gwoman-dbinit handheld_roundtrip_bench

gw_scratch_with_gateway

gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" >/dev/null

gw_step "Running the station on 127.0.0.1:$port and gwoman --headless against it"
"$GW_BUILD_DIR/bench/handheld_roundtrip_bench" --port "$port" --events "$events" --code "$code" \
    --pid-file "$work/gwoman.pid" &
driver_pid=$!
# The status log of every event goes to a file, so that writing it never waits for a reader.
KORVEX_WINDIR=$work/windows QT_QPA_PLATFORM=offscreen \
    "$GW_BUILD_DIR/src/gwoman" --headless </dev/null >/dev/null 2>"$work/gwoman.log" &
gateway_pid=$!
echo "$gateway_pid" >"$work/gwoman.pid"
status=0
wait "$driver_pid" || status=$?
if ((status)); then
    echo "the driver failed; last lines of the gateway's status log:"
    tail -n 20 "$work/gwoman.log"
fi
exit "$status"
