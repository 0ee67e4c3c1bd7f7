#!/usr/bin/env bash
# The unit's exposure as systemd rates it (systemd-analyze security --offline=yes; lower is
# better, 9.0 and above is "UNSAFE"), for the unit of a given commit and for the working tree's,
# with the disk's sync latency of the run (4 KiB write + fdatasync, median of 200).
#
#   bench/service_security.sh [BASE-COMMIT]      default: the commit before the hardened unit
set -euo pipefail

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
root=$GW_ROOT
base=${1:-7c297fd}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rating() { # unit file
    systemd-analyze security --offline=yes "$1" 2>/dev/null | sed -n 's/^→ Overall exposure level for [^:]*: //p'
}

mkdir "$work/before"
git -C "$root" show "$base:packaging/gwoman.service" >"$work/before/gwoman.service"
echo "exposure of packaging/gwoman.service at $base: $(rating "$work/before/gwoman.service")"
echo "exposure of packaging/gwoman.service now: $(rating "$root/packaging/gwoman.service")"

gw_print_disk_probe "$work" "of this run"
