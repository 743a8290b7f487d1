#!/usr/bin/env bash
# Builds the release tree, runs both benchmark programs and prints every
# speed target as a ratio of medians, next to the target.
#
# The repetitions of all benchmarks of a program are interleaved in random
# order: on a shared machine the speed of memory drifts by 10-20 % within a
# minute, and running each benchmark's repetitions back to back lets that
# drift land on one side of a ratio. They are also spread over several runs
# of the program, each a process of its own: where the system places a
# process's code, stack and memory changes from one process to the next, and
# on some CPUs that placement alone moves a benchmark by a third, the same
# for every repetition inside one process. A median over one process would
# measure one placement; the median over all repetitions of all the runs
# measures the program.
#
# BENCH_REPETITIONS (default 10) sets the repetitions of each benchmark,
# BENCH_PROCESSES (default 4) the runs of each program they are spread over,
# BENCH_CPU (default 2) the core the programs are pinned to.
#
# The first line of the report names the CPU and the fill and copy paths the
# video window chose for it, as the raster benchmark's header gives them.
#
# Then, when DOSBox is installed (BENCH_DOS=0 leaves this out), the DOS
# programs' passes per second beside them (tests/dos/pass_rate.sh): both
# screen sizes, idle and gliding, PASSLIST (a list box scrolled a row a
# pass), the file viewer's figures (tests/dos/viewer_rate.sh) and PASSTEXT
# (a page of the viewer's text: the text view paged, the page's lines drawn
# alone, its cells filled, at 8 and 32 bits; these three at fixed 3000
# only), at DOSBox's defaults (fixed 3000 on the
# normal core, deterministic; run side by side) and at dynamic/max (the
# host's speed; run one after the other).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release >/dev/null

repetitions=${BENCH_REPETITIONS:-10}
processes=${BENCH_PROCESSES:-4}
perProcess=$(( (repetitions + processes - 1) / processes ))
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${BENCH_CPU:-2}"); fi

header=$(mktemp)
trap 'rm -f "$header"' EXIT

# Every repetition's CSV row (no aggregates) of all runs of program $1; the
# first run's header (on stderr) to $header.
repetitionRows() {
  local run
  for (( run = 0; run < processes; ++run )); do
    "${pin[@]}" "$1" --benchmark_repetitions="$perProcess" \
      --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
      --benchmark_format=csv 2>"$header.$run" |
      grep -v -e '^name,' -e '_mean"' -e '_median"' -e '_stddev"' -e '_cv"'
    [[ $run == 0 ]] && mv "$header.$run" "$header" || rm -f "$header.$run"
  done
}

raster=$(repetitionRows build/release/bench/raster/raster_bench)
sed -n 's/^host_paths: //p' "$header"

# The 10,000 rectangles fill the frame over and over: where the frame is
# larger than the L2 cache of the CPU the benchmarks run on, both fills
# wait on memory and the ratio can only be smaller (1.15 there, 1.2 where
# the frame stays in the cache).
frameBytes=$(sed -n 's/^frame_bytes: //p' "$header")
l2Bytes=0
for index in /sys/devices/system/cpu/cpu"${BENCH_CPU:-2}"/cache/index*; do
  [ "$(cat "$index/level" 2>/dev/null)" = 2 ] || continue
  size=$(cat "$index/size")
  case "$size" in
    *K) l2Bytes=$(( ${size%K} * 1024 )) ;;
    *M) l2Bytes=$(( ${size%M} * 1024 * 1024 )) ;;
    *)  l2Bytes=$size ;;
  esac
done
[ "$l2Bytes" -gt 0 ] || l2Bytes=$(getconf LEVEL2_CACHE_SIZE 2>/dev/null || echo 0)
if [ "${frameBytes:-0}" -gt "${l2Bytes:-0}" ] && [ "${l2Bytes:-0}" -gt 0 ]; then
  mixedTarget=1.15
  mixedWhere="frame $frameBytes > L2 $l2Bytes"
else
  mixedTarget=1.2
  mixedWhere="frame ${frameBytes:-?} <= L2 ${l2Bytes:-?}"
fi
echo "10,000 rectangles: $mixedWhere bytes, target $mixedTarget"
demo=$(repetitionRows build/release/bench/demo/demo_pass_bench)
list=$(repetitionRows build/release/bench/list/list_scroll_bench)
printf '%s\n%s\n%s\n' "$raster" "$demo" "$list" | awk -F, -v mixedTarget="$mixedTarget" '
  {
    name = $1; gsub(/"/, "", name)
    n = ++count[name]
    times[name, n] = $3
    rates[name, n] = $6 != "" ? $6 : $7   # bytes or items (pixels) per second
  }
  # The median of values[name, 1 .. count[name]].
  function median(values, name,   n, i, j, v, sorted) {
    n = count[name]
    for (i = 1; i <= n; ++i) {
      v = values[name, i] + 0
      for (j = i; j > 1 && sorted[j - 1] > v; --j) sorted[j] = sorted[j - 1]
      sorted[j] = v
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  # Throughput of a over throughput of b, at least `target`.
  function faster(label, a, b, target,   r) {
    if (!(a in count) || !(b in count)) { printf "%-44s missing\n", label; return }
    r = median(rates, a) / median(rates, b)
    printf "%-44s %5.2f  (target >= %.2f)  %s\n", label, r, target, (r >= target ? "met" : "SHORT")
  }
  # Time of a over time of b, at most `target`.
  function within(label, a, b, target,   r) {
    if (!(a in count) || !(b in count)) { printf "%-44s missing\n", label; return }
    r = median(times, a) / median(times, b)
    printf "%-44s %5.2f  (target <= %.2f)  %s\n", label, r, target, (r <= target ? "met" : "SHORT")
  }
  END {
    faster("FillRect full screen / memset", "FillRect_FullScreen_Svga", "Memset_Frame", 0.85)
    faster("FillRect 10,000 rectangles / pixman", "FillRect_Mixed10000_Svga", "FillRect_Mixed10000_Pixman", mixedTarget + 0)
    faster("DrawText / Allegro textout_ex (pixels)", "DrawText_60Chars_Svga", "DrawText_60Chars_Allegro", 2)
    faster("DrawLine / Allegro line", "DrawLine_10000_Svga", "DrawLine_10000_Allegro", 2)
    faster("FillCircle / Allegro circlefill", "FillCircle_R3to50_Svga", "FillCircle_R3to50_Allegro", 1.2)
    faster("PutImage 16x16 / Allegro blit", "PutImage_16x16_Svga", "PutImage_16x16_Allegro", 1.5)
    faster("PutImage 16x16 keyed / Allegro masked_blit", "PutImage_16x16_Keyed_Svga", "PutImage_16x16_Keyed_Allegro", 1.2)
    within("demo idle pass / frame memset (time)", "BM_DemoIdlePass", "BM_FrameMemset", 0.1)
    within("demo full repaint / frame memset (time)", "BM_DemoFullRepaint", "BM_FrameMemset", 2.5)
    within("list scroll step / frame memset (time)", "BM_ListScrollStep", "BM_ListFrameMemset", 0.05)
  }'

if [ "${BENCH_DOS:-1}" != 0 ] && command -v dosbox >/dev/null && command -v Xvfb >/dev/null; then
  work=$(mktemp -d)
  trap 'rm -f "$header"; rm -rf "$work"' EXIT
  rate=tests/dos/pass_rate.sh dos=build/release/dos
  echo
  echo "DOS passes per second (targets at fixed 3000, normal core: DEMO800 idle >= 100," \
       "DEMO640 idle >= 150, DEMO800 glide >= 20, PASSLIST >= 60)"
  for width in 800 640; do
    for mode in idle glide; do
      bash $rate $dos "$work/$width-$mode" $width $mode "normal fixed 3000" > "$work/$width-$mode.txt" &
    done
  done
  bash $rate $dos "$work/list" LIST idle "normal fixed 3000" > "$work/list.txt" &
  bash tests/dos/viewer_rate.sh $dos "$work/viewer" "normal fixed 3000" > "$work/viewer.txt" &
  for mode in 32 "32 BANDS" "32 FILL" 8 "8 BANDS" "8 FILL"; do
    bash $rate $dos "$work/text${mode// /}" TEXT "$mode" "normal fixed 3000" \
      > "$work/text-${mode// /}.txt" &
  done
  wait
  cat "$work"/800-idle.txt "$work"/800-glide.txt "$work"/640-idle.txt "$work"/640-glide.txt \
    "$work"/list.txt
  echo "The file viewer (targets at fixed 3000: open 1 MB < 2 s, list 500 files < 1 s," \
       "PgDn held >= 30 passes/s)"
  cat "$work"/viewer.txt
  echo "A page of the viewer's text (PASSTEXT: the view paged; BANDS its lines alone;" \
       "FILL its cells filled, the stores' floor)"
  for mode in 32 32BANDS 32FILL 8 8BANDS 8FILL; do cat "$work/text-$mode.txt"; done
  for width in 800 640; do
    for mode in idle glide; do bash $rate $dos "$work/max" $width $mode "dynamic max"; done
  done
fi
