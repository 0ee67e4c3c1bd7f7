#!/usr/bin/env bash
# Checks a built Debian package of the gateway: its files are exactly those of
# packaging/package-files.txt (owned by root, programs executable), its control file names the
# dependencies a fresh machine needs, and lintian finds no error in it.
#
#   scripts/check-package.sh build/gwoman_1.0.0_amd64.deb
set -euo pipefail

deb=${1:?usage: check-package.sh PACKAGE.deb}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
status=0
fail() { printf 'check-package: %s\n' "$*" >&2; status=1; }

listing=$(dpkg-deb -c "$deb")
# Regular files and links, without the leading "." of the archive's paths.
actual=$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' <<<"$listing" | sort)
expected=$(grep -v '^#' "$root/packaging/package-files.txt" | sort)
if [[ $actual != "$expected" ]]; then
    fail "the package's files differ from packaging/package-files.txt (< expected, > in the package):"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
fi
awk '$2 != "root/root" { print "check-package: not owned by root: " $6 }' <<<"$listing" | grep . >&2 && status=1
for program in gwoman gwoman-dbinit gwoman-ticketview omsim; do
    grep -Eq "^-rwxr-xr-x .* \./usr/bin/$program\$" <<<"$listing" || fail "/usr/bin/$program is not an executable file"
done

control=$(dpkg-deb -f "$deb" Depends Recommends)
for needed in libqt6core6 libqt6sql6-sqlite libcups2 libsystemd0 systemd; do
    grep -q "$needed" <<<"$control" || fail "the package does not depend on $needed"
done
for recommended in libqt6sql6-odbc odbc-postgresql tdsodbc cups; do
    grep -q "$recommended" <<<"$control" || fail "the package does not recommend $recommended"
done

if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"
else
    fail "lintian is not installed (scripts/packages.txt)"
fi
exit "$status"
