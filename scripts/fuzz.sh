#!/usr/bin/env bash
# Builds the libFuzzer programs in their own clang tree (build/fuzz) and runs
# each for a while, starting from the regression corpus in fuzz/corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    default: 120 seconds each,
#                                            targets script options font
#
# New inputs that reach new code go to build/fuzz/found/<target>; a crash,
# hang or failed check leaves crash-*/timeout-* files in build/fuzz/artifacts
# and ends the script with libFuzzer's status. Copy an input worth keeping
# into fuzz/corpus/<target>: the test command runs that folder every time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script options font)

tree=build/fuzz
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DSVGAWIN_FUZZ=ON >/dev/null
ninja -C "$tree" "${targets[@]/#/fuzz_}"

mkdir -p "$tree/artifacts"
for target in "${targets[@]}"; do
  found="$tree/found/$target"
  mkdir -p "$found"
  echo "== fuzz_$target for $seconds s"
  program="$(find "$tree" -name "fuzz_$target" -type f -perm -u+x | head -n 1)"
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$tree/artifacts/$target-" "$found" "fuzz/corpus/$target"
done
