#!/usr/bin/env bash
# Booking figures against the engine's floor. booking_figures books a 20-position cash table with
# TischAbrechnen again and again (median, p99, statements per booking) on an SQLite file and, when
# GW_TEST_PG_ODBC is set, on a scratch database of the PostgreSQL test server. The statements of
# one booking, values as literals, are then replayed in one transaction by the engine's own client
# (sqlite3, psql), and the script prints ours / engine floor.
#
#   bench/booking_replay.sh [BUILD_DIR] [BOOKINGS] [REPLAYS]     (defaults: build 200 50)
#
# For PostgreSQL, first: eval "$(scripts/test-servers.sh env)". The floor comes from one client
# session that replays the booking REPLAYS times, each in its own transaction, less a session of
# as many empty transactions (client start-up, log-in, begin / commit round trips), divided by
# REPLAYS; the median of three such pairs is printed. Each replayed transaction first deletes the
# receipt header of the one before (its number is the table's key); the empty ones delete the same
# absent row, so the difference is the booking's statements and its commit.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"
build=${1:-$root/build}
bookings=${2:-200}
replays=${3:-50}
rounds=3
figures=$build/bench/booking_figures
[[ -x $figures ]] || { echo "no $figures: ninja -C $build booking_figures" >&2; exit 1; }

work=$(mktemp -d)
pg_scratch=
finish() {
    if [[ -n $pg_scratch ]]; then
        pg_client_on "$pg_admin_db" <<<"DROP DATABASE IF EXISTS $pg_scratch;" >/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

# Nanoseconds that CLIENT (a function reading SQL on stdin) takes for FILE.
nanoseconds() {
    local start end
    start=$(date +%s%N)
    "$1" <"$2" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# REPLAYS transactions: BEGIN-STATEMENT, UNDO, then FILE (may be empty), COMMIT.
repeat_transactions() {
    local i
    for ((i = 0; i < replays; i++)); do
        printf '%s\n%s\n' "$1" "$2"
        cat "$3"
        echo "COMMIT;"
    done
}

# One engine: booking_figures, then the replay, then the figures side by side.
#   measure NAME CLIENT BEGIN-STATEMENT booking_figures-connection-options...
measure() {
    local name=$1 client=$2 begin=$3
    shift 3
    echo "== $name"
    gw_print_disk_probe "$work" before
    echo "\$ booking_figures $1 <target> --count $bookings --statements booking.sql"
    "$figures" "$@" --count "$bookings" --statements "$work/booking.sql" >"$work/figures.txt"
    local median p99 statements bunr
    median=$(sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p' "$work/figures.txt")
    p99=$(sed -n 's/.*p99_ms=\([0-9.]*\).*/\1/p' "$work/figures.txt")
    statements=$(sed -n 's/^statements=//p' "$work/figures.txt")
    bunr=$(sed -n 's/^traced_bunr=//p' "$work/figures.txt")

    local undo="DELETE FROM kass WHERE bunr = $bunr;"
    "$client" <<<"$undo" >/dev/null  # the traced booking wrote this receipt itself
    : >"$work/nothing.sql"
    repeat_transactions "$begin" "$undo" "$work/booking.sql" >"$work/replays.sql"
    repeat_transactions "$begin" "$undo" "$work/nothing.sql" >"$work/empty.sql"
    local round floors=()
    for ((round = 0; round < rounds; round++)); do
        local empty replay
        empty=$(nanoseconds "$client" "$work/empty.sql")
        replay=$(nanoseconds "$client" "$work/replays.sql")
        floors+=($(((replay - empty) / replays)))
    done
    local written
    written=$("$client" <<<"SELECT COUNT(*) FROM kass WHERE bunr = $bunr;" | tr -dc '0-9')
    [[ $written == 1 ]] || { echo "the replay did not write receipt $bunr" >&2; exit 1; }

    local floor
    floor=$(printf '%s\n' "${floors[@]}" | sort -n | sed -n 2p)
    awk -v m="$median" -v p="$p99" -v s="$statements" -v b="$bookings" -v f="$floor" -v n="$replays" 'BEGIN {
        printf "TischAbrechnen, 20 positions, cash: median %.3f ms, p99 %.3f ms (%d bookings)\n", m, p, b
        printf "SQL statements per booking: %d (begin and commit not counted)\n", s
        printf "engine floor (its client replaying them, one transaction per booking, %d per session): %.3f ms\n", n, f / 1e6
        if (f > 0) printf "ours / engine floor = %.2f\n", m / (f / 1e6)
        else print "engine floor below the timer noise: no ratio"
    }'
    gw_print_disk_probe "$work" after
}

sqlite_db=$work/booking.db
sqlite_client() { sqlite3 -bail "$sqlite_db"; }
measure "SQLite file" sqlite_client "BEGIN IMMEDIATE;" --sqlite "$sqlite_db"

if [[ -z ${GW_TEST_PG_ODBC:-} ]]; then
    echo "== PostgreSQL: skipped (GW_TEST_PG_ODBC not set; eval \"\$(scripts/test-servers.sh env)\")"
    exit 0
fi
# KEY of the ODBC connection text (keys without letter case).
odbc_value() { tr ';' '\n' <<<"$GW_TEST_PG_ODBC" | awk -F= -v k="$1" 'toupper($1) == k { sub(/^[^=]*=/, ""); print; exit }'; }
pg_host=$(odbc_value SERVER)
pg_port=$(odbc_value PORT)
pg_user=$(odbc_value UID)
pg_admin_db=$(odbc_value DATABASE)
PGPASSWORD=$(odbc_value PWD)
export PGPASSWORD
pg_client_on() { psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$pg_host" -p "$pg_port" -U "$pg_user" -d "$1"; }
pg_client() { pg_client_on "$pg_scratch"; }

pg_scratch=gwbench_$$
pg_client_on "$pg_admin_db" <<<"CREATE DATABASE $pg_scratch;" >/dev/null
pg_odbc=$(tr ';' '\n' <<<"$GW_TEST_PG_ODBC" | awk -F= -v db="$pg_scratch" \
    'toupper($1) == "DATABASE" { $0 = "DATABASE=" db } { printf "%s%s", sep, $0; sep = ";" }')
echo "(PostgreSQL test server: 127.0.0.1, fsync=off; ODBC and psql both over TCP)"
measure "PostgreSQL" pg_client "BEGIN;" --odbc "$pg_odbc"
