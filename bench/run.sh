#!/usr/bin/env bash
# Builds the benchmarks in Release, runs each under a private Xvfb and prints one table:
# measure, value, target. Figures are reported, never checked: nothing here fails on a figure.
# The full output of every program goes to build-bench/bench-log.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-bench"
log="$build/bench-log.txt"
frame0="$PWD/assets/frames/frame00.jpg"
# What the frames on screen are compared against: the program before it showed frames
# straight from shared memory. SULVANE_REFERENCE may name another commit.
reference_commit=${SULVANE_REFERENCE:-9f43668}
reference_src="$build/reference-src"

bash tools/setup.sh --bench
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSULVANE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target sulvane count_bench decode_bench loop_bench \
  startup_timer memory_probe screen_pace with_private_display >/dev/null

# A clone without that history (a shallow one) has no reference: the comparison is skipped.
reference=""
if git cat-file -e "$reference_commit^{commit}" 2>/dev/null; then
  if [ "$(cat "$reference_src/.commit" 2>/dev/null)" != "$reference_commit" ]; then
    rm -rf "$reference_src" && mkdir -p "$reference_src"
    git archive "$reference_commit" | tar -x -C "$reference_src"
    echo "$reference_commit" >"$reference_src/.commit"
  fi
  cmake -S "$reference_src" -B "$build/reference" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build/reference" -j "$jobs" --target sulvane >/dev/null
  reference="$build/reference/sulvane"
else
  echo "run.sh: commit $reference_commit not in this clone; no reference build" >&2
fi

# Each measurement runs on a private Xvfb display of its own, which stays up between the
# programs it starts.
on_display="$build/bench/with_private_display"

: >"$log"
run() {
  local name=$1
  shift
  echo "== $name" >>"$log"
  echo "run.sh: $name ..." >&2
  if ! "$on_display" "$@" >>"$log" 2>&1; then
    printf '@row\t%s\tfailed, see %s\t\n' "$name" "$log" >>"$log"
  fi
}
gb=(--benchmark_color=false)
run "FrameDelay count" "$build/bench/count_bench" "${gb[@]}"
run "decoding" "$build/bench/decode_bench" "${gb[@]}"
run "loop iteration" "$build/bench/loop_bench" "${gb[@]}"
if [ -n "$reference" ]; then
  run "frames on screen" "$build/bench/screen_pace" "$build/sulvane" "$reference" 7
fi
run "start-up, quiet" "$build/bench/startup_timer" "$build/sulvane" "$frame0" 15
run "start-up, every core busy" "$build/bench/startup_timer" "$build/sulvane" "$frame0" 15 busy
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
