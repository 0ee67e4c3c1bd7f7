# shellcheck shell=bash
# Shared by run-tests and run-demo: messages, installing the Debian packages of
# scripts/packages.txt, configuring and building.

GW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GW_BUILD_DIR=${GW_BUILD_DIR:-$GW_ROOT/build}
GW_PACKAGE_LIST=$GW_ROOT/scripts/packages.txt

gw_step() { printf '\n==> %s\n' "$*"; }
gw_note() { printf '    %s\n' "$*"; }
gw_die() { printf '\nERROR: %s\n' "$*" >&2; exit 1; }

gw_is_installed() {
    [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}

gw_has_candidate() {
    local candidate
    candidate=$(apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { print $2 }')
    [[ -n $candidate && $candidate != "(none)" ]]
}

# Installs the packages of the list that are not installed yet; does nothing (not even
# "apt-get update") when all are there.
gw_install_missing_packages() {
    gw_step "Checking the Debian packages listed in scripts/packages.txt"
    local name flag required=() optional=()
    while read -r name flag _; do
        [[ -z $name || $name == \#* ]] && continue
        gw_is_installed "$name" && continue
        if [[ $flag == optional ]]; then optional+=("$name"); else required+=("$name"); fi
    done <"$GW_PACKAGE_LIST"

    if ((${#required[@]} + ${#optional[@]} == 0)); then
        gw_note "all installed"
        return 0
    fi
    gw_note "missing: ${required[*]} ${optional[*]}"
    if ((EUID != 0)); then
        gw_die "installing packages needs root; run as root or install them first: apt-get install ${required[*]} ${optional[*]}"
    fi

    export DEBIAN_FRONTEND=noninteractive
    gw_step "apt-get update"
    apt-get -q -o Acquire::Retries=3 update

    local to_install=("${required[@]}")
    for name in "${optional[@]}"; do
        if gw_has_candidate "$name"; then
            to_install+=("$name")
        else
            gw_note "optional package $name is not available here; going on without it"
        fi
    done
    ((${#to_install[@]})) || return 0

    gw_step "apt-get install ${to_install[*]}"
    gw_without_service_starts apt-get -q -y --no-install-recommends \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
        install "${to_install[@]}"
}

# Runs a command while package scripts may not start services: installing postgresql-15 or
# mariadb-server would otherwise leave system servers running on their default ports.
gw_without_service_starts() {
    local policy=/usr/sbin/policy-rc.d status=0
    if [[ -e $policy ]]; then
        "$@" || status=$?
        return "$status"
    fi
    printf '#!/bin/sh\n# placed by %s while it installs packages\nexit 101\n' "$0" >"$policy"
    chmod 755 "$policy"
    # callers set their own traps only after the installation
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
    "$@" || status=$?
    rm -f "$policy"
    trap - EXIT
    return "$status"
}

# Builds the given targets, or everything when none are given.
gw_configure_and_build() {
    local build_type=${GW_BUILD_TYPE:-RelWithDebInfo}
    gw_step "Configuring with CMake + Ninja into $GW_BUILD_DIR ($build_type)"
    # ccache, where installed, makes rebuilds of other checkouts of the tree cheap.
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$GW_ROOT")}
        # With -g the build folder is part of the key unless told otherwise; another checkout's
        # objects only differ in the compile folder named in their debug information.
        export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$GW_ROOT" -B "$GW_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${launcher[@]}" ||
        gw_die "cmake configuration failed"
    gw_step "Building (ninja -j2${1:+ $*})"
    ninja -C "$GW_BUILD_DIR" -j2 "$@" || gw_die "build failed"
}

# WIRTEX.INI is a Windows profile file: ANSI text with CRLF line ends.
gw_write_windows_ini() { # file, contents on standard input
    sed 's/$/\r/' >"$1"
}

# Lays out a demo installation in DIR, as the suite's installer leaves one: configuration folder
# DIR/windows with WIRTEX.INI, program folder DIR/korvex with its LOG and ARCHIV folders, a fresh
# demo database WIRTEX.MDB and menu card oman.bly from gwoman-dbinit (DBINIT). Further arguments
# are KEY=VALUE lines of the [ORDERMAN] section (base station, rows).
gw_lay_out_demo() { # dir, dbinit, [KEY=VALUE ...]
    local dir=$1 dbinit=$2 year month
    shift 2
    local windows_dir=$dir/windows program_dir=$dir/korvex
    year=$(date +%Y)
    month=$(date +%m)
    gw_step "Preparing the demo installation in $dir"
    mkdir -p "$windows_dir" \
        "$program_dir/LOG/$year/OMAN" \
        "$program_dir/ARCHIV/DTA" \
        "$program_dir/ARCHIV/BON/$year/$month" \
        "$program_dir/ARCHIV/ELPAY/$year/$month" \
        "$dir/elpay/InOut"
    {
        printf '%s\n' "[SETUP]" "KASSNR=1" "[DATABASE]" "TYP=MS-JET" "[PFADE]" \
            "DATENBANK=$program_dir" "EXE=$program_dir/" "ELPAY_INOUT=$dir/elpay/InOut"
        if (($#)); then printf '%s\n' "[ORDERMAN]" "$@"; fi
    } | gw_write_windows_ini "$windows_dir/WIRTEX.INI"
    gw_note "configuration: $windows_dir/WIRTEX.INI"
    gw_note "program folder: $program_dir/"
    gw_note "card payment exchange folder (elpaysim): $dir/elpay/InOut/"

    gw_step "Creating the demo database $program_dir/WIRTEX.MDB"
    [[ -x $dbinit ]] || gw_die "$dbinit was not built (tools/dbinit)"
    rm -f "$program_dir/WIRTEX.MDB" "$program_dir/oman.bly"
    "$dbinit" --sqlite "$program_dir/WIRTEX.MDB" --demo --menu-card "$program_dir/oman.bly" \
        || gw_die "gwoman-dbinit could not create the demo database and menu card"
}

# For the figures scripts: a scratch folder in $work, removed at exit, after the gateway whose
# process id is in $gateway_pid (when set) has been stopped.
gw_scratch_with_gateway() {
    work=$(mktemp -d)
    gateway_pid=
    trap gw_stop_gateway_and_scratch EXIT
}
gw_stop_gateway_and_scratch() {
    if [[ -n ${gateway_pid:-} ]]; then
        kill -TERM "$gateway_pid" 2>/dev/null || true
        wait "$gateway_pid" || true
    fi
    rm -rf "$work"
}

# The disk's sync latency in FOLDER: 200 writes of 4 KiB, each followed by fdatasync, as
# "median_us p99_us". Figures scripts print it beside every figure: these machines are shared and
# their disks change speed, so a figure without it cannot be compared with another run's.
gw_disk_probe() { # folder
    python3 - "$1/sync.probe" <<'PY'
import os, sys, time
path = sys.argv[1]
fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o600)
samples = []
for _ in range(200):
    start = time.perf_counter_ns()
    os.pwrite(fd, b"\0" * 4096, 0)
    os.fdatasync(fd)
    samples.append((time.perf_counter_ns() - start) // 1000)
os.close(fd)
os.unlink(path)
samples.sort()
print(samples[len(samples) // 2], samples[min(len(samples) - 1, int(0.99 * (len(samples) - 1) + 0.5))])
PY
}

# Median and p99 in microseconds of 200 archive saves in FOLDER, each as a print archive is saved:
# a new file beside the archive, 2 KiB written, fdatasync, renamed over the archive. "median p99".
gw_archive_save_probe() { # folder
    python3 - "$1/archive.probe" <<'PY'
import os, sys, time
path = sys.argv[1]
samples = []
for _ in range(200):
    start = time.perf_counter_ns()
    fd = os.open(path + ".new", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    os.write(fd, b"x" * 2048)
    os.fdatasync(fd)
    os.close(fd)
    os.rename(path + ".new", path)
    samples.append((time.perf_counter_ns() - start) // 1000)
os.unlink(path)
samples.sort()
print(samples[len(samples) // 2], samples[min(len(samples) - 1, int(0.99 * (len(samples) - 1) + 0.5))])
PY
}

# One line for a figures report: "disk sync (4 KiB write + fdatasync) LABEL: median N us, p99 M us".
gw_print_disk_probe() { # folder label
    local figures
    figures=$(gw_disk_probe "$1")
    echo "disk sync (4 KiB write + fdatasync) $2: median ${figures% *} us, p99 ${figures#* } us"
}

# For the figures scripts: waits for the load driver; when it failed, shows the last lines of the
# gateway's status log ($work/gwoman.log) and returns its status.
gw_wait_for_driver() { # driver pid
    local status=0
    wait "$1" || status=$?
    if ((status)); then
        echo "the driver failed; last lines of the gateway's status log:"
        tail -n 20 "$work/gwoman.log"
    fi
    return "$status"
}
