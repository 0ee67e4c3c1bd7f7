#!/usr/bin/env bash
# Throwaway PostgreSQL 15 and MariaDB servers for the tests. They listen on 127.0.0.1 only
# (PostgreSQL 54329, MariaDB 33069) and on unix sockets, keep their data in the state folder
# (default build/testdb, or $GW_TESTDB_DIR) and run without systemd. Every start begins from
# empty data and a new random password for the login "gwtest", which may create databases.
#
#   scripts/test-servers.sh start    stop leftovers of an earlier run, start fresh servers
#   scripts/test-servers.sh stop     stop both servers (also those of an interrupted run)
#   scripts/test-servers.sh status   tell whether they run (exit 0 only when both do)
#   scripts/test-servers.sh env      print the exports the tests read:
#                                    eval "$(scripts/test-servers.sh env)"
set -euo pipefail

# GW_PG_PORT and GW_MARIADB_PORT move them, so two checkouts can test side by side.
readonly HOST=127.0.0.1 PG_PORT=${GW_PG_PORT:-54329} MARIADB_PORT=${GW_MARIADB_PORT:-33069}
readonly DB_USER=gwtest DB_NAME=gwtest
readonly PG_BIN=/usr/lib/postgresql/15/bin
readonly PG_DRIVER="PostgreSQL Unicode" MARIADB_DRIVER="MariaDB Unicode"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
state=$(realpath -m "${GW_TESTDB_DIR:-$root/build/testdb}")
# Used when the postgres account cannot reach the state folder (a checkout under /root, say) or
# when its path is too long for a unix socket name (at most 107 bytes).
short_enough_for_sockets() { ((${#state} <= 70)); }
fallback=/tmp/gwtest-$(printf '%s' "$state" | sha1sum | cut -c1-12)

say() { printf '[test-servers] %s\n' "$*"; }
die() { printf '[test-servers] ERROR: %s\n' "$*" >&2; exit 1; }

as_postgres() { (cd / && runuser -u postgres -- "$@"); }

# PostgreSQL keeps data folder, socket and log in one folder owned by postgres.
pg_base_dir() {
    if short_enough_for_sockets && [[ -d $state ]] && as_postgres test -x "$state" 2>/dev/null; then
        printf '%s/pg' "$state"
    else
        printf '%s/pg' "$fallback"
    fi
}

mariadb_socket() {
    if short_enough_for_sockets; then
        printf '%s/mariadb/mariadb.sock' "$state"
    else
        printf '%s/mariadb.sock' "$fallback"
    fi
}

# --- stopping ---------------------------------------------------------------------------

process_name() { cat "/proc/$1/comm" 2>/dev/null || true; }

wait_until_gone() { # pid seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

terminate() { # pid signal-for-a-clean-stop seconds-to-wait
    kill "-$2" "$1" 2>/dev/null || return 0
    wait_until_gone "$1" "$3" && return 0
    say "pid $1 did not stop in $3 s; killing it"
    kill -KILL "$1" 2>/dev/null || true
    wait_until_gone "$1" 5 || true
}

stop_postgres_in() { # data folder
    local data=$1 pid
    [[ -f $data/postmaster.pid ]] || return 0
    pid=$(head -n1 "$data/postmaster.pid")
    if [[ $(process_name "$pid") != postgres ]]; then
        say "removing stale PostgreSQL pid file in $data"
        rm -f "$data/postmaster.pid"
        return 0
    fi
    say "stopping PostgreSQL (pid $pid, $data)"
    as_postgres "$PG_BIN/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
        terminate "$pid" INT 30
}

stop_mariadb_in() { # base folder
    local pid_file=$1/mariadbd.pid pid
    [[ -f $pid_file ]] || return 0
    pid=$(cat "$pid_file")
    if [[ $(process_name "$pid") == mariadbd ]]; then
        say "stopping MariaDB (pid $pid, $1)"
        terminate "$pid" TERM 30
    fi
    rm -f "$pid_file"
}

# A server whose folder was deleted under it still holds its port; it is ours when its working
# folder or command line lies in the state or fallback folder. Anything else is reported.
free_port() { # port
    local port=$1 pid cwd cmdline name
    for pid in $(ss -ltnpH "sport = :$port" 2>/dev/null | grep -o 'pid=[0-9]*' | cut -d= -f2 | sort -u); do
        cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
        cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)
        if [[ $cwd == "$state"/* || $cwd == "$fallback"/* || $cmdline == *"$state/"* || $cmdline == *"$fallback/"* ]]; then
            name=$(process_name "$pid")
            say "stopping leftover $name (pid $pid) on port $port"
            # postgres stops fast on SIGINT, mariadbd on SIGTERM; its folder is gone or about
            # to be wiped, so there is no need to wait long for a clean shutdown
            terminate "$pid" "$([[ $name == postgres ]] && echo INT || echo TERM)" 5
        fi
    done
}

port_in_use() { # port
    (: <"/dev/tcp/$HOST/$1") 2>/dev/null
}

describe_port_holder() { # port
    ss -ltnpH "sport = :$1" 2>/dev/null | sed 's/^/    /' || true
}

cmd_stop() {
    stop_postgres_in "$state/pg/data"
    stop_postgres_in "$fallback/pg/data"
    stop_mariadb_in "$state/mariadb"
    free_port "$PG_PORT"
    free_port "$MARIADB_PORT"
    rm -f "$state/env"
}

# --- starting ---------------------------------------------------------------------------

new_password() {
    local password
    password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    password=${password:0:24}
    ((${#password} == 24)) || die "could not make a password"
    printf '%s' "$password"
}

conf_quoted() { # a path as a postgresql.conf string
    [[ $1 != *"'"* ]] || die "path contains a single quote: $1"
    printf "'%s'" "$1"
}

start_postgres() { # password
    local base data sock
    base=$(pg_base_dir)
    data=$base/data
    sock=$base/socket
    mkdir -p "$data" "$sock"
    chown -R postgres:postgres "$base"
    chmod 700 "$data"
    [[ $base == "$state/pg" ]] || ln -sfn "$base" "$state/pg"

    say "initialising PostgreSQL 15 in $data"
    as_postgres "$PG_BIN/initdb" -D "$data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=peer --auth-host=scram-sha-256 --no-sync >"$base/initdb.log" 2>&1 ||
        { cat "$base/initdb.log" >&2; die "initdb failed"; }
    cat >>"$data/postgresql.conf" <<EOF

# throwaway test server (scripts/test-servers.sh): loopback only, durability traded for speed
listen_addresses = '$HOST'
port = $PG_PORT
unix_socket_directories = $(conf_quoted "$sock")
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
    say "starting PostgreSQL on $HOST:$PG_PORT (socket in $sock)"
    as_postgres "$PG_BIN/pg_ctl" -D "$data" -l "$base/postgres.log" -w -t 60 start >/dev/null ||
        { tail -n 30 "$base/postgres.log" >&2; die "PostgreSQL did not start"; }

    # Fed on standard input so that the password never shows in a process list.
    as_postgres "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$sock" -p "$PG_PORT" -U postgres -d postgres <<EOF ||
CREATE ROLE $DB_USER LOGIN CREATEDB PASSWORD '$1';
CREATE DATABASE $DB_NAME OWNER $DB_USER ENCODING 'UTF8';
EOF
        die "could not create the PostgreSQL login and database"
}

start_mariadb() { # password
    local base=$state/mariadb data sock pid
    data=$base/data
    sock=$(mariadb_socket)
    mkdir -p "$data" "$base/tmp" "$(dirname "$sock")"

    say "initialising MariaDB in $data"
    mariadb-install-db --no-defaults --user=root --datadir="$data" --skip-name-resolve \
        --auth-root-authentication-method=socket --skip-test-db >"$base/install-db.log" 2>&1 ||
        { cat "$base/install-db.log" >&2; die "mariadb-install-db failed"; }

    # InnoDB syncs to disk several times for every table it creates, and each test creates its
    # schema in a new database: without the syncs that is about eight times faster here.
    local no_sync=()
    if command -v eatmydata >/dev/null; then no_sync=(eatmydata); fi
    say "starting MariaDB on $HOST:$MARIADB_PORT (socket $sock)"
    setsid "${no_sync[@]}" mariadbd --no-defaults --user=root --datadir="$data" --socket="$sock" \
        --port="$MARIADB_PORT" --bind-address="$HOST" --pid-file="$base/mariadbd.pid" \
        --log-error="$base/mariadbd.log" --tmpdir="$base/tmp" --skip-name-resolve \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
        --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 \
        </dev/null >>"$base/mariadbd.log" 2>&1 &
    pid=$!
    local i
    for ((i = 0; i < 600; i++)); do
        if mariadb-admin --no-defaults --socket="$sock" -uroot --connect-timeout=2 ping >/dev/null 2>&1; then
            break
        fi
        kill -0 "$pid" 2>/dev/null || { tail -n 30 "$base/mariadbd.log" >&2; die "MariaDB ended while starting"; }
        sleep 0.1
    done
    ((i < 600)) || { tail -n 30 "$base/mariadbd.log" >&2; die "MariaDB did not answer within 60 s"; }

    mariadb --no-defaults --socket="$sock" -uroot <<EOF ||
CREATE USER '$DB_USER'@'$HOST' IDENTIFIED BY '$1';
CREATE USER '$DB_USER'@'localhost' IDENTIFIED BY '$1';
GRANT ALL PRIVILEGES ON \`%\`.* TO '$DB_USER'@'$HOST';
GRANT ALL PRIVILEGES ON \`%\`.* TO '$DB_USER'@'localhost';
CREATE DATABASE $DB_NAME CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
EOF
        die "could not create the MariaDB login and database"
}

driver_library() { # package file-name
    dpkg -L "$1" 2>/dev/null | grep -m1 "/$2\$" || die "$2 of package $1 not found"
}

# The data sources live in an odbc.ini of our own (ODBCINI) and the drivers in an odbcinst.ini of
# our own (ODBCSYSINI), so nothing in /etc changes and nothing there matters. Ours also switches
# off the communication log that Debian's registration of psqlODBC turns on, which would leave
# a log file in /tmp for every connection a test opens.
write_odbc_files() { # password
    local pg_lib maria_lib tds_lib
    pg_lib=$(driver_library odbc-postgresql psqlodbcw.so)
    maria_lib=$(driver_library odbc-mariadb libmaodbc.so)
    tds_lib=$(driver_library tdsodbc libtdsodbc.so)
    cat >"$state/odbcinst.ini" <<EOF
[$PG_DRIVER]
Driver  = $pg_lib
Debug   = 0
CommLog = 0

[$MARIADB_DRIVER]
Driver  = $maria_lib

[FreeTDS]
Driver  = $tds_lib
EOF
    (
        umask 077
        cat >"$state/odbc.ini" <<EOF
[ODBC Data Sources]
gw_pg    = $PG_DRIVER
gw_maria = $MARIADB_DRIVER

[gw_pg]
Description = throwaway PostgreSQL 15 of scripts/test-servers.sh
Driver      = $PG_DRIVER
Servername  = $HOST
Port        = $PG_PORT
Database    = $DB_NAME
Username    = $DB_USER
Password    = $1

[gw_maria]
Description = throwaway MariaDB of scripts/test-servers.sh
Driver      = $MARIADB_DRIVER
Server      = $HOST
Port        = $MARIADB_PORT
Database    = $DB_NAME
User        = $DB_USER
Password    = $1
EOF
    )
}

sh_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

write_env_file() { # password
    local pg="DRIVER={$PG_DRIVER};SERVER=$HOST;PORT=$PG_PORT;DATABASE=$DB_NAME;UID=$DB_USER;PWD=$1"
    local maria="DRIVER={$MARIADB_DRIVER};SERVER=$HOST;PORT=$MARIADB_PORT;DATABASE=$DB_NAME;USER=$DB_USER;PASSWORD=$1"
    (
        umask 077
        {
            echo "export ODBCINI=$(sh_quoted "$state/odbc.ini")"
            echo "export ODBCSYSINI=$(sh_quoted "$state")"
            echo "export GW_TEST_PG_ODBC=$(sh_quoted "$pg")"
            echo "export GW_TEST_MARIADB_ODBC=$(sh_quoted "$maria")"
            echo "export GW_TEST_PG_DSN=gw_pg"
            echo "export GW_TEST_MARIADB_DSN=gw_maria"
            echo "export GW_REQUIRE_SERVERS=1"
        } >"$state/env"
    )
}

check_dsn() { # dsn
    local out
    # shellcheck disable=SC1091
    out=$(source "$state/env" && echo "SELECT 1" | isql -b -v "$1" 2>&1) ||
        die "ODBC data source $1 does not answer: $out"
    say "ODBC data source $1 answers"
}

cmd_start() {
    ((EUID == 0)) || die "start needs root (servers run as postgres and root)"
    [[ -x $PG_BIN/initdb ]] || die "PostgreSQL 15 server not installed (package postgresql-15)"
    command -v mariadbd >/dev/null || PATH=$PATH:/usr/sbin
    command -v mariadbd >/dev/null || die "MariaDB server not installed (package mariadb-server)"

    cmd_stop
    local port
    for port in "$PG_PORT" "$MARIADB_PORT"; do
        if port_in_use "$port"; then
            describe_port_holder "$port" >&2
            die "port $port is taken by a server that is not ours; stop it first"
        fi
    done

    # From here on a failure leaves nothing running.
    trap 'status=$?; if ((status != 0)); then cmd_stop; fi' EXIT
    rm -rf "${state:?}/pg" "${state:?}/mariadb" "${fallback:?}"
    mkdir -p "$state"
    chmod 755 "$state"

    local password
    password=$(new_password)
    (umask 077 && printf '%s\n' "$password" >"$state/password")
    start_postgres "$password"
    start_mariadb "$password"
    write_odbc_files "$password"
    write_env_file "$password"
    check_dsn gw_pg
    check_dsn gw_maria
    trap - EXIT
    say "both servers run; for a shell of your own: eval \"\$($0 env)\""
}

cmd_status() {
    local ok=0
    if [[ -f $(pg_base_dir)/data/postmaster.pid ]] &&
        as_postgres "$PG_BIN/pg_ctl" -D "$(pg_base_dir)/data" status >/dev/null 2>&1; then
        say "PostgreSQL runs on $HOST:$PG_PORT"
    else
        say "PostgreSQL is not running"
        ok=3
    fi
    if [[ -f $state/mariadb/mariadbd.pid && $(process_name "$(cat "$state/mariadb/mariadbd.pid")") == mariadbd ]]; then
        say "MariaDB runs on $HOST:$MARIADB_PORT"
    else
        say "MariaDB is not running"
        ok=3
    fi
    return "$ok"
}

cmd_env() {
    [[ -f $state/env ]] || die "no servers started in $state; run: $0 start"
    cat "$state/env"
}

case ${1:-} in
start) cmd_start ;;
stop) cmd_stop ;;
status) cmd_status ;;
env) cmd_env ;;
*)
    sed -n '2,11s/^# \{0,1\}//p' "$0"
    exit 2
    ;;
esac
