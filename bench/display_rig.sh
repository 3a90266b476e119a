# Sourced by the scripts that watch the real editor from outside: a work
# folder (its own home, settings and runtime folder), the software renderer
# (its threads as the editor chooses them, unless LP_NUM_THREADS is set), and a virtual display on
# the probe's cores. Takes editor_cpus, probe_cpus and rig_name; sets work,
# DISPLAY and pids, whose processes go, with the folder, when the script ends.
work=$(mktemp -d "/tmp/${rig_name:-editor-rig}-XXXXXX")
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export KESTRUNE_GPU=${KESTRUNE_GPU:-software}
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

display=":$((200 + RANDOM % 700))"
taskset -c "$probe_cpus" Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
