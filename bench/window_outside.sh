#!/usr/bin/env bash
# The real editor window measured from outside: the built editor on the
# software renderer under a virtual display, a project of a phone recording
# (bench/probe/WriteTake), and bench/probe/X11WindowProbe pinging and grabbing
# it through each phase: playing with the stage at 1280x720, playing, paused,
# a frame step, the context menu and a tooltip, typing a new title in a wide
# shot and in a close-up, Refine Current Video, agent edits 0.5 s apart (the
# device selected and not) and in a row, and the undo of a look. Prints each
# phase's figures.
#   bench/window_outside.sh [seconds of playing]
# BUILD_DIR names the build (default build/), EDITOR_BIN another editor, PROBE
# another probe program, WRITER the recording's writer. EDITOR_CPUS the cores
# the editor runs on (default 12,13), PROBE_CPUS those of the display, the
# probe and the agent server (default 14). SHOTS a folder for each phase's
# last grab (PPM).
# TAKE_SHAPE another recording ("WIDTH HEIGHT FPS FRAMES", default 590 1280 30
# 600). Each phase ends with the editor's peak, resident and anonymous megabytes.
# STEP_ROUNDS adds rounds of frame steps after the first one. PHASES=burst
# runs only the opening and a burst of 150 agent edits followed by 30 s with
# nothing driven (TRACE=1 prints each hold over 30 ms); PHASES=playing stops
# after the playing phases, the pause and the frame step.
# Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
play_seconds=${1:-15}
editor="${EDITOR_BIN:-$BUILD_DIR/bin/Trevanta}"
server="$BUILD_DIR/bin/trevanta-mcp"
probe=${PROBE:-"$BUILD_DIR/bench/x11_window_probe"}
writer=${WRITER:-"$BUILD_DIR/bench/window_take_writer"}
editor_cpus=${EDITOR_CPUS:-12,13}
probe_cpus=${PROBE_CPUS:-14}
for f in "$editor" "$server" "$probe" "$writer"; do
  [ -x "$f" ] || { echo "Build $f first (scripts/build)." >&2; exit 2; }
done

rig_name=window-outside
. bench/display_rig.sh
export KESTRUNE_AGENT_SOCKET="$work/agent.sock"

# shellcheck disable=SC2086 # the shape is four words
"$writer" "$work/take.mp4" ${TAKE_SHAPE:-}

taskset -c "$editor_cpus" "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!
pids+=("$editor_pid")
echo "editor_pid $editor_pid"

# The stage inside the 1440x900 window in Edit (shares of it), where pictures are counted.
stage="0.06,0.1,0.64,0.55"
n=0
phase() {
  local name=$1
  shift
  n=$((n + 1))
  echo "== $name"
  local shot=()
  [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && shot=(--shot "$SHOTS/$(printf %02d $n).ppm")
  taskset -c "$probe_cpus" "$probe" --name Trevanta --region "$stage" "${shot[@]}" "$@"
  awk '/^VmHWM|^VmRSS|^RssAnon/ {printf "%s %d MB  ", $1, $2 / 1024} END {print ""}' "/proc/$editor_pid/status"
}
# Steps not measured (a setup between phases).
setup() {
  taskset -c "$probe_cpus" "$probe" --name Trevanta --region "$stage" "$@" >/dev/null
}
palette() {
  setup --do "key ctrl+k" --do "wait 700" --type-every-ms 30 --type "$1" --do "wait 500" --do "key Return" --seconds 1
}

# The agent's open answers once the first pass is done.
phase "opening and first pass (agent open_project)" --mcp "$server" --agent-call open_project \
  --agent-args "{\"path\":\"$work/take.mp4\"}" --edits 1 --seconds 0
setup --seconds 3
if [ "${PHASES:-all}" = burst ]; then
  # Only the burst: 150 agent edits in a row, then 30 s with nothing driven.
  phase "agent burst (150 edit_title set in a row, then 30 s)" --mcp "$server" --edits 150 --seconds 0 \
    --after-agent-seconds 30 ${TRACE:+--trace}
  echo "== load"
  uptime
  exit 0
fi
# The window made 1660x1110 holds a stage of 1278x719 in Style (its shares below).
setup --do "size 1660 1110" --seconds 3
phase "playing with the stage at 1280x720 (10 s)" --region 0.012,0.1,0.77,0.648 --key l --seconds 10
setup --key k --do "size 1440 900" --seconds 3
# A project that loads plays at once; L plays and K pauses whatever the state.
phase "playing ($play_seconds s)" --key l --seconds "$play_seconds"
phase "paused (K, then the exact picture)" --key k --seconds 4
phase "a frame step (Right, then the exact picture)" --key Right --seconds 4
if [ "${PHASES:-all}" = playing ]; then
  echo "== load"
  uptime
  exit 0
fi
# STEP_ROUNDS rounds (none unless asked) of three frame steps 2.5 s apart,
# then 1.7 s of playing and K: steps at more places of the take.
for i in $(seq "${STEP_ROUNDS:-0}"); do
  for j in 1 2 3; do phase "frame step $i.$j" --key Right --seconds 2.5; done
  setup --key l --seconds 1.7
  setup --key k --seconds 2
done
# The tooltip is the mode switcher's Style segment's.
phase "context menu and tooltip" --menu --tip 0.445,0.044 --seconds 6
setup --key Escape --seconds 0.5
palette "add title at playhead"
setup --do "wait 1000" --do "key ctrl+a" --seconds 1.5
phase "typing a new title (18 keys, 100 ms apart)" --type "Pay your rent fast" --seconds 4
setup --key Escape --do "wait 300" --key Escape --seconds 1
# A zoom on the phone's screen, drawn on the stage.
palette "zoom to area at playhead"
setup --do "wait 500" --do "drag 0.34 0.25 0.42 0.45" --seconds 2
palette "add title at playhead"
setup --do "wait 1000" --do "key ctrl+a" --seconds 1.5
phase "typing a new title in a close-up (18 keys, 100 ms apart)" --type "Pay your rent fast" --seconds 4
setup --key Escape --do "wait 300" --key Escape --seconds 1
phase "playing in the close-up (5 s)" --key l --seconds 5
setup --key k --seconds 2
phase "Refine Current Video (25 s)" --do "key ctrl+k" --do "wait 700" --type-every-ms 30 \
  --type "refine current video" --do "wait 500" --key Return --seconds 25
setup --key Escape --seconds 1
phase "agent edits 0.5 s apart (40 edit_title set, nothing selected)" --mcp "$server" --edits 40 \
  --edit-spacing-ms 500 --seconds 0
setup --do "click 0.38 0.37" --seconds 1
phase "agent edits 0.5 s apart (40 edit_title set, the device selected)" --mcp "$server" --edits 40 \
  --edit-spacing-ms 500 --seconds 0
setup --key Escape --seconds 1
phase "agent edits in a row (50 edit_title set)" --mcp "$server" --edits 50 --seconds 0
phase "agent edits in a row (50 edit_title set, again)" --mcp "$server" --edits 50 --seconds 0
setup --mcp "$server" --agent-call set_style --agent-args '"look":"daylight"' --edits 1 --seconds 3
phase "undo of a look (Ctrl+Z, then the restored picture)" --key ctrl+z --seconds 4
echo "== load"
uptime
