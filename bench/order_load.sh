#!/usr/bin/env bash
# Order load run: lays out a demo installation on the embedded file or on a scratch database of
# the PostgreSQL test server, starts `gwoman --headless` in its program folder (the kitchen
# printers' FILE: archives land there) with its LAN station on 127.0.0.1:PORT, and runs
# bench/order_load_bench as that station: eight MAX handhelds order on tables of their own, at
# waiter pace and then as fast as they can, and the database is held against what was sent. The
# fast phase prints orders/min, the median send of its last tenth against its first, and gwoman's
# memory, descriptors and database sessions at its start, quarters and end; the disk's sync latency
# is printed before and after. The five-minute run of eight handhelds as fast as they can:
#   bench/order_load.sh sqlite --pace-orders 0 --fast-orders 1000000 --fast-seconds 300
# Usage: bench/order_load.sh sqlite|postgresql [order_load_bench options, e.g. --fast-seconds 30]
# Environment: GW_BUILD_DIR (default build/), PORT (default 27220), GW_LOAD_DRIVER (another driver
# taking the same options, as bench/mixed_load.sh does); for postgresql GW_TEST_PG_ODBC
# (`eval "$(scripts/test-servers.sh env)"`), whose login may create databases. The scratch
# database is dropped at the end; KEEP=1 keeps it and the installation folder for a look.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

engine=${1:-}
[[ $engine == sqlite || $engine == postgresql ]] || gw_die "usage: $0 sqlite|postgresql [order_load_bench options]"
shift
port=${PORT:-27220}
if [[ $engine == postgresql && -z ${GW_TEST_PG_ODBC:-} ]]; then
    gw_die "GW_TEST_PG_ODBC is not set: eval \"\$(scripts/test-servers.sh env)\" first"
fi
driver=${GW_LOAD_DRIVER:-order_load_bench}
gw_configure_and_build gwoman gwoman-dbinit "$driver"

work=$(mktemp -d)
program_dir=$work/korvex
gateway_pid=
scratch_db=

# One value of the ODBC connection text; the text goes through standard input, never an argument.
odbc_value() { sed -n "s/.*;$1=\([^;]*\).*/\1/Ip" <<<";$GW_TEST_PG_ODBC"; }
admin_psql() {
    PGPASSWORD=$(odbc_value PWD) psql -X -q -v ON_ERROR_STOP=1 -h "$(odbc_value SERVER)" -p "$(odbc_value PORT)" \
        -U "$(odbc_value UID)" -d "$(odbc_value DATABASE)" -c "$1"
}

# The server's round trip, measured as the disk's sync is: on a shared machine it changes from hour
# to hour, and a send or a booking on PostgreSQL is mostly its round trips.
print_round_trip_probe() { # label
    [[ $engine == postgresql ]] || return 0
    local start end
    start=$(date +%s%N)
    printf 'SELECT 1;\n%.0s' {1..2000} | PGPASSWORD=$(odbc_value PWD) psql -X -q -A -t -h "$(odbc_value SERVER)" \
        -p "$(odbc_value PORT)" -U "$(odbc_value UID)" -d "$(odbc_value DATABASE)" >/dev/null
    end=$(date +%s%N)
    echo "server round trip (psql, 2,000 x SELECT 1) $1: $(((end - start) / 2000 / 1000)) us"
}

finish() {
    if [[ -n $gateway_pid ]]; then
        kill -TERM "$gateway_pid" 2>/dev/null || true
        wait "$gateway_pid" || true
    fi
    if [[ ${KEEP:-0} == 1 ]]; then
        echo "kept: $work${scratch_db:+ and database $scratch_db}"
        return
    fi
    [[ -z $scratch_db ]] || admin_psql "DROP DATABASE IF EXISTS $scratch_db" || true
    rm -rf "$work"
}
trap finish EXIT

waiters=()
for row in 1 2 3 4 5 6 7 8; do waiters+=("KELLNER$row=$(((row - 1) % 4 + 1))"); done
gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" \
    "${waiters[@]}" >/dev/null

bench_db=(--sqlite "$program_dir/WIRTEX.MDB")
connection=
if [[ $engine == postgresql ]]; then
    scratch_db=gw_order_load_$$
    gw_step "Creating the scratch database $scratch_db with the reference schema and the demo restaurant"
    admin_psql "CREATE DATABASE $scratch_db"
    connection=${GW_TEST_PG_ODBC/DATABASE=$(odbc_value DATABASE)/DATABASE=$scratch_db}
    GW_ORDER_LOAD_PWD=$(odbc_value PWD) "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" \
        --odbc "$(sed 's/;UID=[^;]*//I; s/;PWD=[^;]*//I' <<<"$connection")" --engine postgresql \
        --user "$(odbc_value UID)" --password-env GW_ORDER_LOAD_PWD --demo >/dev/null
    # WIRTEX.INI selects PostgreSQL through a data source of the work folder's own (mode 700):
    # gwoman logs DSN(ODBC) when it opens the database, so it gets a name, not the password.
    printf '%s\n' "[gw_order_load]" "Driver = PostgreSQL Unicode" "Servername = $(odbc_value SERVER)" \
        "Port = $(odbc_value PORT)" "Database = $scratch_db" "Username = $(odbc_value UID)" \
        "Password = $(odbc_value PWD)" >"$work/odbc.ini"
    rm -f "$program_dir/WIRTEX.MDB"
    ini=$(<"$work/windows/WIRTEX.INI")
    printf '%s\n' "${ini/TYP=MS-JET/TYP=PostgreSql$'\r\n'DSN(ODBC)=gw_order_load}" >"$work/windows/WIRTEX.INI"
    bench_db=(--odbc-env GW_ORDER_LOAD_ODBC)
fi

gw_step "Running the station on 127.0.0.1:$port and gwoman --headless ($engine) against it"
gw_print_disk_probe "$work" before
print_round_trip_probe before
GW_ORDER_LOAD_ODBC=$connection "$GW_BUILD_DIR/bench/$driver" --port "$port" "${bench_db[@]}" \
    --program-dir "$program_dir" --pid-file "$work/gwoman.pid" "$@" &
driver_pid=$!
# The status log of every event goes to a file, so that writing it never waits for a reader.
gateway_env=("KORVEX_WINDIR=$work/windows" QT_QPA_PLATFORM=offscreen)
[[ -z $connection ]] || gateway_env+=("ODBCINI=$work/odbc.ini")
(cd "$program_dir" && exec env "${gateway_env[@]}" "$GW_BUILD_DIR/src/gwoman" --headless \
    </dev/null >/dev/null 2>"$work/gwoman.log") &
gateway_pid=$!
echo "$gateway_pid" >"$work/gwoman.pid"
status=0
wait "$driver_pid" || status=$?
gw_print_disk_probe "$work" after
print_round_trip_probe after
echo "gwoman's status log: $(grep -c '' "$work/gwoman.log") lines, $(grep -c 'SQL-FEHLER' "$work/gwoman.log" || true) with SQL-FEHLER"
if [[ -n $connection ]] && grep -qF -f <(odbc_value PWD) "$work/gwoman.log"; then
    echo "the database password appears in gwoman's status log"
    status=1
fi
if ((status)); then
    echo "the run failed; last lines of the gateway's status log:"
    tail -n 20 "$work/gwoman.log"
fi
exit "$status"
