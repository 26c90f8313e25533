#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them all under a private Xvfb and prints one table:
# measure, value, target. Figures are reported, never checked: nothing here fails on a figure.
# The full output of every program goes to build-bench/bench-log.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-bench"
log="$build/bench-log.txt"
frame0="$PWD/assets/frames/frame00.jpg"

bash tools/setup.sh --bench
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target sulvane count_bench decode_bench loop_bench \
  startup_timer memory_probe >/dev/null

# A display of our own: Xvfb picks a free number and writes it to fd 3. -noreset keeps it up
# between the programs we start, each of which is its last client for a moment.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ "$(wc -l <"$display_file")" -ge 1 ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ "$(wc -l <"$display_file")" -ge 1 ] || { echo "run.sh: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

: >"$log"
run() {
  local name=$1
  shift
  echo "== $name" >>"$log"
  echo "run.sh: $name ..." >&2
  if ! "$@" >>"$log" 2>&1; then
    printf '@row\t%s\tfailed, see %s\t\n' "$name" "$log" >>"$log"
  fi
}
gb=(--benchmark_color=false)
run "FrameDelay count" "$build/bench/count_bench" "${gb[@]}"
run "decoding" "$build/bench/decode_bench" "${gb[@]}"
run "loop iteration" "$build/bench/loop_bench" "${gb[@]}"
run "start-up" "$build/bench/startup_timer" "$build/sulvane" "$frame0" 15
run "memory" "$build/bench/memory_probe" "$build/sulvane" 3

echo
echo "sulvane benchmarks: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
grep -o '@row.*' "$log" | cut -f2- | awk -F'\t' '
  { measure[NR] = $1; value[NR] = $2; target[NR] = $3
    if (length($1) > wm) wm = length($1); if (length($2) > wv) wv = length($2) }
  END {
    printf "%-*s  %-*s  %s\n", wm, "measure", wv, "value", "target"
    for (i = 1; i <= NR; i++) printf "%-*s  %-*s  %s\n", wm, measure[i], wv, value[i], target[i]
  }'
echo "(details: $log)"
