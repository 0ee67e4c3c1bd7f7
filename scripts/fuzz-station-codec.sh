#!/usr/bin/env bash
# Builds the station frame decoder's libFuzzer target with clang and runs it briefly.
#   scripts/fuzz-station-codec.sh [SECONDS]     default 20 seconds
# Build folder: $GW_FUZZ_BUILD_DIR, else build/fuzz-station-codec. Exits non-zero when the build
# fails or the fuzzer finds a crash, leak or mismatch (the input is kept in <build>/artifacts/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
build=${GW_FUZZ_BUILD_DIR:-$root/build/fuzz-station-codec}

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z $cxx ]]; then
    echo "fuzz-station-codec: clang++ is not installed (Debian packages clang, libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$build"
cmake -S "$root/src/wire/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/cmake.log" 2>&1 || {
    cat "$build/cmake.log" >&2
    exit 1
}
ninja -C "$build" -j2

rm -rf "$build/corpus"
mkdir -p "$build/corpus" "$build/artifacts"
"$build/frame_seeds" "$build/seeds"
echo "fuzz-station-codec: fuzzing the frame decoder for $seconds s"
status=0
"$build/frame_decoder_fuzz" "$build/corpus" "$build/seeds" -max_total_time="$seconds" \
    -max_len=8192 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
    >"$build/fuzz.log" 2>&1 || status=$?
tail -n 25 "$build/fuzz.log"
if ((status != 0)); then
    echo "fuzz-station-codec: FAILED (exit code $status); input in $build/artifacts/" >&2
    exit "$status"
fi
echo "fuzz-station-codec: no crash"
