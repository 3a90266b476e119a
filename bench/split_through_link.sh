#!/usr/bin/env bash
# How long an agent's cut edit takes to be answered while the window plays:
# the built editor on the software renderer under a virtual display plays a
# 12 s phone recording; each of ROUNDS rounds (default 10) splits it through
# the agent server (edit_timeline split at a time of its own), then adds a
# title, and undoes both. Prints each round's answer times and whether the
# window still plays (distinct pictures a second over the 3 s after the
# split), then the medians and longest.
#   bench/split_through_link.sh
# BUILD_DIR names the build (default build/), EDITOR_BIN another editor,
# PROBE another probe. EDITOR_CPUS the cores the editor runs on (default
# 12,13), PROBE_CPUS those of the display, the probe and the agent server
# (default 14). BUSY busy loops on the editor's cores beside it (default 0),
# started and stopped by their ids. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
editor="${EDITOR_BIN:-$BUILD_DIR/bin/Trevanta}"
server="$BUILD_DIR/bin/trevanta-mcp"
probe=${PROBE:-"$BUILD_DIR/bench/x11_window_probe"}
writer=${WRITER:-"$BUILD_DIR/bench/window_take_writer"}
editor_cpus=${EDITOR_CPUS:-12,13}
probe_cpus=${PROBE_CPUS:-14}
for f in "$editor" "$server" "$probe" "$writer"; do
  [ -x "$f" ] || { echo "Build $f first (scripts/build)." >&2; exit 2; }
done

rig_name=split-through-link
. bench/display_rig.sh
export KESTRUNE_AGENT_SOCKET="$work/agent.sock"
"$writer" "$work/take.mp4" 590 1280 30 360 2>/dev/null

taskset -c "$editor_cpus" "$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
for _ in $(seq "${BUSY:-0}"); do
  taskset -c "$editor_cpus" sh -c 'while :; do :; done' &
  pids+=($!)
done

stage="0.06,0.1,0.64,0.55"
probe_run() { taskset -c "$probe_cpus" "$probe" --name Trevanta --region "$stage" "$@"; }
probe_run --mcp "$server" --agent-call open_project --agent-args "{\"path\":\"$work/take.mp4\"}" --edits 1 \
  --seconds 0 >/dev/null
probe_run --seconds 3 >/dev/null
# Edits wait for the first pass: a title added and undone once it is taken.
for _ in $(seq 60); do
  added=$(probe_run --seconds 0 --mcp "$server" --agent-call edit_title \
    --agent-args '"op":"add","text":"Ready","time":1,"duration":2' --edits 1)
  echo "$added" | grep -q '^agent_failure' || break
  sleep 3
done
probe_run --seconds 0 --mcp "$server" --agent-call undo --agent-args '"steps":1' --edits 1 >/dev/null || true

splits=()
titles=()
for round in $(seq "${ROUNDS:-10}"); do
  at=$(echo "scale=2; 2 + $round * 0.7" | bc)
  split=$(probe_run --seconds 3 --mcp "$server" --agent-call edit_timeline \
    --agent-args "\"op\":\"split\",\"time\":$at" --edits 1)
  title=$(probe_run --seconds 0 --mcp "$server" --agent-call edit_title \
    --agent-args "\"op\":\"add\",\"text\":\"Round $round\",\"time\":1,\"duration\":2" --edits 1)
  get() { echo "$1" | awk -v k="$2" '$1 == k {print $2}'; }
  s=$(get "$split" agent_median_ms)
  t=$(get "$title" agent_median_ms)
  failed=$(echo "$split" | sed -n 's/^agent_failure //p' | cut -c1-160)
  echo "round $round split_ms $s title_add_ms $t pictures_per_second_after_split $(get "$split" distinct_pictures_per_second) $failed"
  splits+=("${s%.*}")
  titles+=("${t%.*}")
  probe_run --seconds 0 --mcp "$server" --agent-call undo --agent-args '"steps":2' --edits 1 >/dev/null || true
done
summary() {
  printf '%s\n' "${@:2}" | sort -n | awk -v name="$1" '{v[NR] = $1} END {
    printf "%s median_ms %d longest_ms %d of %d\n", name, v[int((NR + 1) / 2)], v[NR], NR }'
}
summary split "${splits[@]}"
summary title_add "${titles[@]}"
echo "== load"
uptime
