#!/usr/bin/env bash
# Mixed load figures: the installation, gateway and disk probes of bench/order_load.sh, with
# bench/mixed_load_bench as the station: eight MAX handhelds at once, two that only navigate ("X"
# to the four-button main menu), two that refresh, three that order with kitchen tickets and one
# that orders and settles its table in cash, at waiter pace by default. It prints each kind's
# round trip, and the navigating handhelds' main-menu p99 against the 2 ms goal. The gateway runs
# on one database, so the booking handheld books on PostgreSQL in the postgresql run.
# Usage: bench/mixed_load.sh sqlite|postgresql [mixed_load_bench options, e.g. --seconds 120]
# Environment: as bench/order_load.sh; PORT defaults to 27230.
set -euo pipefail
export PORT=${PORT:-27230}
GW_LOAD_DRIVER=mixed_load_bench exec "$(dirname "${BASH_SOURCE[0]}")/order_load.sh" "$@"
