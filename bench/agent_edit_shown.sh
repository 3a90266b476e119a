#!/usr/bin/env bash
# How soon an agent's edit is on the screen: the built editor on the software
# renderer under a virtual display plays a 12 s phone recording; for each of
# ROUNDS rounds (default 10) an agent adds a title over the whole video in a
# colour of its own, then sets a solid background of another, and the probe
# grabs the stage 30 times a second until each colour shows. Prints, a round
# a line, each reply's time and the delay from it to the first picture
# showing the edit (-1: never seen), then their medians and longest.
#   bench/agent_edit_shown.sh
# BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
# EDITOR_CPUS the cores the editor runs on (default 12,13), PROBE_CPUS those
# of the display, the probe and the agent server (default 14). BUSY busy
# loops a core of the editor's beside it (default 0: none), started and
# stopped by their ids. Needs Xvfb.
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

rig_name=agent-edit-shown
. bench/display_rig.sh
export KESTRUNE_AGENT_SOCKET="$work/agent.sock"
# 12 s at 30 fps.
"$writer" "$work/take.mp4" 590 1280 30 360 2>/dev/null

taskset -c "$editor_cpus" "$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!
pids+=("$editor_pid")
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

# Colours far from each other and from the default magenta stage, a pair a
# round (no purple: the stage's gradient darkens into it); a round starts only once neither shows (the last round's undo drawn),
# so no picture of an earlier state counts as this round's.
titles=(20ff40 ffe020 20e0ff)
backgrounds=(1040c0 c06010 10a060 a0a010)
absent() {
  local seen
  seen=$(probe_run --seconds 1 --watch-colour "$1" --watch-colour "$2" | awk '/^colour_.*_seen_at_ms/ && $2 >= 0')
  [ -z "$seen" ]
}
delays_title=()
delays_background=()
for round in $(seq "${ROUNDS:-10}"); do
  title=${titles[$((round % ${#titles[@]}))]}
  back=${backgrounds[$((round % ${#backgrounds[@]}))]}
  clear=no
  for _ in $(seq 20); do
    if absent "$title" "$back"; then clear=yes; break; fi
    sleep 0.5
  done
  out=$(probe_run --seconds 1 --after-agent-seconds 6 --mcp "$server" --edit-spacing-ms 1500 \
    --agent-sequence edit_title "{\"project\":\"live\",\"op\":\"add\",\"text\":\"Round $round\",\"time\":0,\"duration\":12,\"size\":0.12,\"color\":\"#$title\"}" \
    --agent-sequence set_style "{\"project\":\"live\",\"background\":\"solid\",\"color1\":\"#$back\"}" \
    --watch-colour "$title" --watch-colour "$back")
  get() { echo "$out" | awk -v k="$1" '$1 == k {print $2}'; }
  a1=$(get agent_answer_1_at_ms)
  a2=$(get agent_answer_2_at_ms)
  s1=$(get "colour_${title}_seen_at_ms")
  s2=$(get "colour_${back}_seen_at_ms")
  d1=-1
  d2=-1
  [ -n "$s1" ] && [ "${s1%.*}" -ge 0 ] && d1=$((s1 - a1))
  [ -n "$s2" ] && [ "${s2%.*}" -ge 0 ] && d2=$((s2 - a2))
  echo "round $round title_shown_after_reply_ms $d1 background_shown_after_reply_ms $d2 longest_hold_ms $(get longest_hold_ms) clear_before $clear $(echo "$out" | sed -n 's/^agent_failure //p' | cut -c1-160)"
  delays_title+=("$d1")
  delays_background+=("$d2")
  # Both edits go again: the next round's title is the only one.
  probe_run --seconds 0 --mcp "$server" --agent-call undo --agent-args '"steps":2' --edits 1 >/dev/null || true
done
summary() {
  printf '%s\n' "${@:2}" | sort -n | awk -v name="$1" '{v[NR] = $1} END {
    printf "%s median_ms %d longest_ms %d of %d\n", name, v[int((NR + 1) / 2)], v[NR], NR }'
}
summary title "${delays_title[@]}"
summary background "${delays_background[@]}"
echo "== load"
uptime
