#!/usr/bin/env bash
# The first pass measured on real recordings of desktop programs: each take is
# a real X program under a private Xvfb, recorded by FFmpeg's x11grab to H.264
# while xdotool clicks and types into it; the built editor's first pass runs on
# it (a scripted run, offscreen) and prints the spans it kept. Each frame whose
# grey levels moved by more than 24 from the frame before (counted by FFmpeg's
# own decoder) is checked against those spans, as is each input the take sent.
#   bench/first_pass_takes.sh [calc|typed|term ...]   (default: all three)
# calc: xcalc filling a 590x1280 screen, 22 s at 30 fps, clicks and typing;
# typed: the same screen typed at only, keys 0.7-2.4 s apart (a digit is ~25 px);
# term: xterm on 1920x1080 at 60 fps, 18 s, two typed commands and 16 wheel steps.
# BUILD_DIR names the build (default build/), CPUS the cores (default 0,1); KEEP
# set keeps the takes and their figures in the folder it names at the end.
# Needs Xvfb, ffmpeg, xdotool, xcalc (x11-apps), xterm and bc (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."
editor=${BUILD_DIR:-build}/bin/Trevanta
cpus=${CPUS:-0,1}
[ -x "$editor" ] || { echo "Build $editor first." >&2; exit 2; }
for tool in Xvfb ffmpeg ffprobe xdotool xcalc xterm bc; do
  command -v "$tool" >/dev/null || { echo "$tool is missing." >&2; exit 2; }
done
work=$(mktemp -d /tmp/first-pass-takes-XXXXXX)
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap finish EXIT

# take NAME WIDTH HEIGHT FPS SECONDS PROGRAM... ; then the inputs on standard input,
# one "SECOND xdotool-arguments" a line (as a shell reads them). Writes $work/NAME.mp4 and NAME.inputs.
take() {
  local name=$1 w=$2 h=$3 fps=$4 seconds=$5
  shift 5
  local display=":$((300 + RANDOM % 600))"
  Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp </dev/null >/dev/null 2>&1 &
  local server=$!
  pids+=($server)
  sleep 1
  DISPLAY=$display "$@" </dev/null >/dev/null 2>&1 &
  local program=$!
  pids+=($program)
  sleep 2
  DISPLAY=$display ffmpeg -nostdin -loglevel error -y -f x11grab -framerate "$fps" -video_size "${w}x${h}" \
    -i "$display+0,0" -t "$seconds" -c:v libx264 -preset veryfast -crf 23 -pix_fmt yuv420p "$work/$name.mp4" </dev/null &
  local recorder=$!
  local start
  start=$(date +%s.%N)
  : >"$work/$name.inputs"
  while read -r at args; do
    local wait
    wait=$(echo "$at - ($(date +%s.%N) - $start)" | bc -l)
    if (($(echo "$wait > 0" | bc -l))); then sleep "$wait"; fi
    echo "$(echo "$(date +%s.%N) - $start" | bc -l | cut -c1-5) $args" >>"$work/$name.inputs"
    eval "DISPLAY=$display xdotool $args" </dev/null
  done
  wait "$recorder"
  kill "$program" "$server" 2>/dev/null || true
}

# Frames whose grey levels moved by more than 24 from the frame before: "time pixels".
changes() {
  local w h
  w=$(ffprobe -v error -select_streams v -show_entries stream=width -of csv=p=0 "$1")
  h=$(ffprobe -v error -select_streams v -show_entries stream=height -of csv=p=0 "$1")
  ffmpeg -nostdin -loglevel error -i "$1" -vf "format=gray,tblend=all_mode=difference,lut=c0='if(gt(val\,24)\,255\,0)',signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-" \
    -f null - | awk -v n=$((w * h)) '/pts_time/ {split($3, a, ":"); t = a[2]} /YAVG/ {split($1, b, "="); printf "%s %d\n", t, b[2] / 255 * n + 0.5}'
}

# The editor's first pass over take NAME: its line in NAME.line, the spans it
# kept as "from to" lines in NAME.kept.
kept() {
  local home="$work/editor"
  rm -rf "$home" && mkdir -p "$home"/{home,config,run,cache,data,shots,out} && chmod 700 "$home/run"
  HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run XDG_CACHE_HOME=$home/cache \
    XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen KESTRUNE_GPU=software LP_NUM_THREADS=2 \
    NIMBALO_SHOTS=$home/shots NIMBALO_EXPORT=$work/$1.mp4 NIMBALO_OUT=$home/out NIMBALO_UNDO_PASS=1 \
    taskset -c "$cpus" "$editor" </dev/null 2>&1 >/dev/null | grep -o 'first pass kept: .*' >"$work/$1.line" || true
  grep -o '"[0-9.]*-[0-9.]*"' "$work/$1.line" | tr -d '"' | tr '-' ' ' >"$work/$1.kept" || true
  # Nothing cut: the whole take.
  if grep -q 'kept: all' "$work/$1.line"; then echo "0 $(grep -o 'of [0-9.]*' "$work/$1.line" | cut -d' ' -f2)" >"$work/$1.kept"; fi
}

judge() {
  local name=$1 fps=$2
  changes "$work/$name.mp4" >"$work/$name.changes"
  kept "$name"
  echo "== $name: $(cat "$work/$name.line")"
  echo "inputs (second, what), the largest change within 0.2 s (second, pixels), kept or cut"
  awk -v fps="$fps" '
    FILENAME ~ /kept$/ { from[++spans] = $1; to[spans] = $2; next }
    FILENAME ~ /changes$/ { t[++frames] = $1; px[frames] = $2; next }
    function inside(x,  i) { for (i = 1; i <= spans; ++i) if (x >= from[i] - 1e-6 && x + 1 / fps <= to[i] + 1e-6) return 1; return 0 }
    { at = $1; $1 = ""; found = 0
      for (i = 1; i <= frames; ++i) if (t[i] >= at - 0.2 && t[i] <= at + 0.2 && px[i] > (found ? px[found] : 0)) found = i
      if (found) printf "%6.2f %-34s %6.2f %7d  %s\n", at, $0, t[found], px[found], inside(t[found]) ? "kept" : "CUT"
      else printf "%6.2f %-34s   none\n", at, $0 }
    END {
      for (i = 1; i <= spans; ++i) { total += to[i] - from[i]; if (to[i] - from[i] < 4 / fps) short++ }
      for (i = 1; i <= frames; ++i) if (px[i] >= 20 && !inside(t[i])) { cut++; list = list sprintf(" %.2f(%d)", t[i], px[i]) }
      printf "kept %.2f s in %d clips, %d shorter than 4 frames; frames changing 20+ px that were cut: %d%s\n",
             total, spans, short, cut, list }' "$work/$name.kept" "$work/$name.changes" "$work/$name.inputs"
}

takes=("$@")
[ ${#takes[@]} -gt 0 ] || takes=(calc typed term)
for t in "${takes[@]}"; do
  case $t in
  calc)
    take calc 590 1280 30 22 xcalc -geometry 590x1280+0+0 <<'EOF'
0.3 mousemove 300 700
1.3 mousemove 410 1124 click 1
2.1 type +
2.8 mousemove 180 1027 click 1
3.5 key Return
4.7 mousemove 524 1124 click 1
5.4 type 5
6.1 mousemove 524 1222 click 1
9.1 type '*'
9.7 mousemove 295 1124 click 1
10.4 key Return
14.1 mousemove 524 929 click 1
14.8 type 3
15.4 key Return
19.1 mousemove 180 1222 click 1
19.7 type /
20.3 mousemove 295 1124 click 1
21.0 mousemove 524 1222 click 1
EOF
    judge calc 30 ;;
  typed)
    take typed 590 1280 30 22 xcalc -geometry 590x1280+0+0 <<'EOF'
0.3 mousemove 300 60
1.5 type 7
3.8 type +
4.6 type 2
7.0 type =
9.4 type '*'
10.1 type 8
12.5 type -
13.2 type 1
15.6 type =
18.0 type /
18.7 type 4
21.0 type =
EOF
    judge typed 30 ;;
  term)
    {
      echo "0.3 mousemove 960 540"
      echo "1.5 type --delay 120 'ls -la /usr/lib | head -80'"
      echo "5.5 key Return"
      echo "8.0 type --delay 120 'seq 1 300'"
      echo "9.6 key Return"
      for i in $(seq 0 15); do echo "$(echo "10.4 + $i * 0.35" | bc -l) click 4"; done
    } | take term 1920 1080 60 18 xterm -geometry 200x55+0+0 -fa Monospace -fs 11 -e bash --norc --noprofile
    judge term 60 ;;
  *) echo "No take called $t." >&2; exit 2 ;;
  esac
done
