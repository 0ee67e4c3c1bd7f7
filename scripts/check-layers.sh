#!/usr/bin/env bash
# Checks that the folders of src/ depend one way: a file may include from its own layer and the
# layers below it, never from a layer above. Prints every include that runs back up as
#   file:line: from-layer -> to-layer (included path)
# and exits 1 when there is one. A folder without a layer is an error too: give it one here.
#
# Unit tests (*_test.cpp, *_test.h) sit in their module's folder but are linked with every
# library, so they are checked like testsupport. tools/, tests/ and bench/ are not checked.
#
#   scripts/check-layers.sh            check the source tree this script belongs to
#   scripts/check-layers.sh DIR        check DIR instead (a src/ folder)
set -euo pipefail

src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}

# Lowest first; folders on one line are peers and may include each other.
layers=(
    "platform"
    "common"
    "wire tables cipher"
    "booking printing payment preview"
    "receipt"
    "gateway"
    "orders"
    "startup"
    "testsupport"
    "app"
)

rank_table=
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
        rank_table+="$folder $i"$'\n'
    done
done

order=
for group in "${layers[@]}"; do
    [[ $group == *" "* ]] && group="{${group// /, }}"
    order+="${order:+ < }$group"
done

cd "$src"
status=0
for dir in */; do
    dir=${dir%/}
    if ! grep -q "^$dir " <<<"$rank_table"; then
        echo "$src/$dir: folder has no layer in scripts/check-layers.sh"
        status=1
    fi
done

find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort |
    xargs grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' /dev/null |
    awk -v table="$rank_table" -v tree="$src" '
    BEGIN {
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++)
            if (split(rows[i], f, " ") == 2)
                rank[f[1]] = f[2] + 0
        failed = 0
    }
    {
        # file:line:#include "folder/name.h"
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        from = file; sub(/\/.*/, "", from)
        to = target; sub(/\/.*/, "", to)
        checkedAs = (file ~ /_test\.(cpp|h)$/) ? "testsupport" : from
        if (!(from in rank))
            next  # reported above
        if (!(to in rank)) {
            printf "%s/%s:%s: include of \"%s\": folder \"%s\" has no layer\n", tree, file, line, target, to
            failed = 1
            next
        }
        if (rank[to] > rank[checkedAs]) {
            printf "%s/%s:%s: %s -> %s (%s)\n", tree, file, line, checkedAs, to, target
            failed = 1
        }
    }
    END { exit failed }
    ' || status=1

if ((status != 0)); then
    echo "check-layers: FAILED; the layers are: $order"
    exit 1
fi
echo "check-layers: every include of $src points down or sideways"
