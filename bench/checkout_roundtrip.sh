#!/usr/bin/env bash
# Checkout figures: lays out the demo installation (embedded engine), starts `gwoman --headless`
# with its LAN station on 127.0.0.1:PORT and runs bench/checkout_roundtrip_bench as that station:
# one MAX settles a table of POSITIONS positions in cash, TABLES times, each timed from key 81 to
# the "Buchung OK" frame (the receipt printed to the demo's FILE: till printer on the way). Before
# and after, the disk's sync latency (4 KiB write + fdatasync, the median of 200). The floor is
# bench/booking_replay.sh: the same booking's statements replayed by the engine's own client.
# Usage: bench/checkout_roundtrip.sh [TABLES] [POSITIONS]       (environment: GW_BUILD_DIR, PORT)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

tables=${1:-200}
positions=${2:-20}
port=${PORT:-27130}
gw_configure_and_build gwoman gwoman-dbinit checkout_roundtrip_bench

gw_scratch_with_gateway


gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" >/dev/null
ini=$work/windows/WIRTEX.INI

# One run of the driver against gwoman on the installation's database (OPTION TARGET for the driver).
run_checkouts() { # name, driver database option, its value
    echo "== $1"
    echo "disk sync latency before (4 KiB write + fdatasync, median us): $(gw_sync_latency "$work/sync.probe")"
    "$GW_BUILD_DIR/bench/checkout_roundtrip_bench" --port "$port" "$2" "$3" --tables "$tables" --positions "$positions" &
    local driver_pid=$! status=0
    (cd "$work/korvex" && KORVEX_WINDIR=$work/windows QT_QPA_PLATFORM=offscreen \
        exec "$GW_BUILD_DIR/src/gwoman" --headless </dev/null >/dev/null 2>"$work/gwoman.log") &
    gateway_pid=$!
    wait "$driver_pid" || status=$?
    kill -TERM "$gateway_pid" 2>/dev/null || true
    wait "$gateway_pid" || true
    gateway_pid=
    if ((status)); then
        echo "the driver failed; last lines of the gateway's status log:"
        tail -n 20 "$work/gwoman.log"
        exit "$status"
    fi
    echo "disk sync latency after (median us): $(gw_sync_latency "$work/sync.probe")"
}

run_checkouts "SQLite file (the demo's WIRTEX.MDB)" --sqlite "$work/korvex/WIRTEX.MDB"

if [[ -z ${GW_TEST_PG_ODBC:-} ]]; then
    echo "== PostgreSQL: skipped (GW_TEST_PG_ODBC not set; eval \"\$(scripts/test-servers.sh env)\")"
    exit 0
fi
# The demo restaurant in a scratch database of the PostgreSQL test server, the same installation
# pointed at it.
odbc_value() { tr ';' '\n' <<<"$GW_TEST_PG_ODBC" | awk -F= -v k="$1" 'toupper($1) == k { sub(/^[^=]*=/, ""); print; exit }'; }
PGPASSWORD=$(odbc_value PWD)
export PGPASSWORD
pg_client_on() { psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$(odbc_value SERVER)" -p "$(odbc_value PORT)" -U "$(odbc_value UID)" -d "$1"; }
pg_scratch=gwcheckout_$$
pg_client_on "$(odbc_value DATABASE)" <<<"CREATE DATABASE $pg_scratch;" >/dev/null
drop_scratch() { pg_client_on "$(odbc_value DATABASE)" <<<"DROP DATABASE IF EXISTS $pg_scratch;" >/dev/null || true; gw_stop_gateway_and_scratch; }
trap drop_scratch EXIT
pg_odbc=$(tr ';' '\n' <<<"$GW_TEST_PG_ODBC" | awk -F= -v db="$pg_scratch" \
    'toupper($1) == "DATABASE" { $0 = "DATABASE=" db } { printf "%s%s", sep, $0; sep = ";" }')
"$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" --odbc "$pg_odbc" --engine postgresql --demo >/dev/null
{
    printf '%s\n' "[SETUP]" "KASSNR=1" "[DATABASE]" "TYP=PostgreSql" "DSN(ODBC)=$pg_odbc" "[PFADE]" \
        "DATENBANK=$work/korvex" "EXE=$work/korvex/" "[ORDERMAN]" "LANHOST=127.0.0.1" "LANPORT=$port"
} | gw_write_windows_ini "$ini"
chmod 600 "$ini"
run_checkouts "PostgreSQL (test server, fsync off; ODBC over TCP)" --odbc "$pg_odbc"
