#!/usr/bin/env bash
# The real editor window measured from outside: the built editor on the
# software renderer under a virtual display, a project of a phone recording
# (bench/probe/WriteTake), and bench/probe/X11WindowProbe pinging and grabbing it while it
# plays, shows its context menu and a tooltip, takes agent edits in a row and
# spaced, undoes and refines. Prints each phase's figures.
#   bench/window_outside.sh [seconds of playing]
# BUILD_DIR names the build (default build/), PROBE another probe program.
# WRITER the recording's writer. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
play_seconds=${1:-15}
editor="$BUILD_DIR/bin/Trevanta"
server="$BUILD_DIR/bin/trevanta-mcp"
probe=${PROBE:-"$BUILD_DIR/bench/x11_window_probe"}
writer=${WRITER:-"$BUILD_DIR/bench/window_take_writer"}
for f in "$editor" "$server" "$probe" "$writer"; do
  [ -x "$f" ] || { echo "Build $f first (scripts/build)." >&2; exit 2; }
done

work=$(mktemp -d /tmp/window-outside-XXXXXX)
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export KESTRUNE_AGENT_SOCKET="$work/agent.sock"
export KESTRUNE_GPU=${KESTRUNE_GPU:-software}
display=":$((200 + RANDOM % 700))"
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$writer" "$work/take.mp4"

"$editor" "$work/take.mp4" >"$work/editor.log" 2>&1 &
pids+=($!)

phase() {
  local name=$1
  shift
  echo "== $name"
  "$probe" --name Trevanta "$@"
}

# The first pass works for a while after the window opens.
phase "opening and first pass (30 s)" --seconds 30
phase "playing ($play_seconds s)" --key space --seconds "$play_seconds"
phase "paused" --key space --seconds 3
phase "context menu and tooltip" --menu --seconds 6
phase "agent edits in a row (50 edit_title set)" --mcp "$server" --edits 50 --seconds 0
phase "agent edits 0.5 s apart (20 edit_title set)" --mcp "$server" --edits 20 --edit-spacing-ms 500 --seconds 0
phase "undo (Ctrl+Z)" --key ctrl+z --seconds 4
phase "refine (agent polish_project)" --mcp "$server" --agent-call polish_project --edits 1 --seconds 0
echo "== load"
uptime
