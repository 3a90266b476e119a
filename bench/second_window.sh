#!/usr/bin/env bash
# How long a second recording's window takes to show while the first
# window plays and runs its first pass: the built editor on the software
# renderer under a virtual display opens one phone recording
# (window_take_writer), and once its window shows, a second launch hands a
# second recording over; the time until that window is on the screen, and
# until it names its recording (loaded), is printed for each of ROUNDS
# rounds (default 3).
#   bench/second_window.sh
# BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
# EDITOR_CPUS the cores the editor runs on (default 12,13), PROBE_CPUS those
# of the display (default 14). BUSY busy loops beside the editor on its
# cores (default 0), started and stopped by their ids. FIRST_SHAPE and
# SECOND_SHAPE the two recordings ("WIDTH HEIGHT FPS FRAMES", the writer's
# default when unset; the second a copy of the first). Needs Xvfb and xwininfo.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
editor="${EDITOR_BIN:-$BUILD_DIR/bin/Trevanta}"
writer=${WRITER:-"$BUILD_DIR/bench/window_take_writer"}
editor_cpus=${EDITOR_CPUS:-12,13}
probe_cpus=${PROBE_CPUS:-14}
for f in "$editor" "$writer"; do
  [ -x "$f" ] || { echo "Build $f first (scripts/build)." >&2; exit 2; }
done

rig_name=second-window
. bench/display_rig.sh
for _ in $(seq "${BUSY:-0}"); do
  taskset -c "$editor_cpus" sh -c 'while :; do :; done' &
  pids+=($!)
done

# shellcheck disable=SC2086 # a shape is four words
"$writer" "$work/first.mp4" ${FIRST_SHAPE:-} 2>/dev/null
[ -n "${SECOND_SHAPE:-}" ] && "$writer" "$work/second.mp4" $SECOND_SHAPE 2>/dev/null
now() { date +%s.%N; }
# Whether a window's title starts with $1.
shown() { xwininfo -root -tree 2>/dev/null | grep -F "\"$1" >/dev/null; }
# The project windows on the screen (their titles read "name — length · device").
windows() { xwininfo -root -tree 2>/dev/null | grep -c " — "; }
for round in $(seq "${ROUNDS:-3}"); do
  cp "$work/$([ -n "${SECOND_SHAPE:-}" ] && echo second || echo first).mp4" "$work/second$round.mp4"
  taskset -c "$editor_cpus" "$editor" "$work/first.mp4" >"$work/editor.log" 2>&1 &
  editor_pid=$!
  pids+=($editor_pid)
  for _ in $(seq 1200); do shown first && break; sleep 0.1; done
  shown first || { echo "The first window never showed." >&2; exit 1; }
  # Its first pass runs now; the second launch hands its file over.
  start=$(now)
  # A launch the running copy did not take within its wait opens its own.
  taskset -c "$editor_cpus" "$editor" "$work/second$round.mp4" >>"$work/editor.log" 2>&1 &
  second_pid=$!
  pids+=($second_pid)
  for _ in $(seq 6000); do [ "$(windows)" -ge 2 ] && break; sleep 0.05; done
  window_s=$(echo "$(now) - $start" | bc)
  for _ in $(seq 6000); do shown "second$round" && break; sleep 0.05; done
  taken=handed_over
  kill -0 "$second_pid" 2>/dev/null && taken=own_copy
  echo "round $round second_window_s $window_s its_recording_shown_s $(echo "$(now) - $start" | bc) $taken"
  kill "$editor_pid" "$second_pid" 2>/dev/null || true
  wait "$editor_pid" "$second_pid" 2>/dev/null || true
done
echo "== load"
uptime
