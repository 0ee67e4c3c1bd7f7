#!/usr/bin/env bash
# Card-payment figures: lays out the demo installation (embedded engine), starts `gwoman
# --headless` with its LAN station on 127.0.0.1:PORT and runs bench/card_payment_bench as that
# station and as the payment middleware on the installation's exchange folder: PAYMENTS card
# payments of one MAX timed at the gateway's two ends (swipe → trigger written, answer → main
# menu), then the other handheld's round trips while one payment waits the full 90 s. Before and
# after, the disk's sync latency (4 KiB write + fdatasync, the median of 200), as
# bench/checkout_roundtrip.sh measures it.
# Usage: bench/card_payment.sh [PAYMENTS]       (environment: GW_BUILD_DIR, PORT)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

payments=${1:-50}
port=${PORT:-27600}
gw_configure_and_build gwoman gwoman-dbinit card_payment_bench

gw_scratch_with_gateway
gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" >/dev/null

gw_print_disk_probe "$work" before
"$GW_BUILD_DIR/bench/card_payment_bench" --port "$port" --sqlite "$work/korvex/WIRTEX.MDB" \
    --folder "$work/elpay/InOut" --payments "$payments" &
driver_pid=$!
(cd "$work/korvex" && KORVEX_WINDIR=$work/windows QT_QPA_PLATFORM=offscreen \
    exec "$GW_BUILD_DIR/src/gwoman" --headless </dev/null >/dev/null 2>"$work/gwoman.log") &
gateway_pid=$!
gw_wait_for_driver "$driver_pid" || exit $?
gw_print_disk_probe "$work" after
