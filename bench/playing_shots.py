#!/usr/bin/env python3
"""Pictures a second in the wide shots and the close-ups, and the paused exact picture, from outside.

Starts each built editor on the software renderer under a virtual display
(Xvfb), opens a 20 s phone recording through the agent link (its first pass
lays out the shots), makes the window 1660x1110 (a stage of 1278x719) and:

- plays PLAY seconds (default 20) from the take's start with L while
  bench/probe's x11_window_probe grabs the stage 30 times a second, and
  puts every distinct picture (a grab that changes more than 2 % of the
  stage) in the shot it fell in: inside a camera shot of the project (a
  close-up and the moves into and out of it) or outside every shot (wide);
- presses K PRESSES times (default 10), each after a stretch of playing that
  lands it elsewhere in the take, and reads when the stage last changed
  after K (the exact picture) and when it first did;
- prints the playing's stalls: the longest waits between distinct pictures
  in the 20 s of playing, and the longest in each stretch before a K.

Editors given with --editor (twice or more) run in turn, round after round
(--rounds), so that old and new see the same load.

    bench/playing_shots.py [--editor BIN --editor BIN] [--rounds N] [--play S] [--presses N]
    bench/playing_shots.py --first-close-up [--editor BIN --editor BIN] [--rounds N]

--first-close-up reads only the first paused picture in a close-up after the
open (the window playing since the open, Home and L, then K a second into
the first close-up): the first frame the window draws with a lens blur and
sub-frames.

BUILD_DIR names the build (default build/), whose probe, writer and agent
link are used. EDITOR_CPUS the cores each editor runs on (default 12,13),
PROBE_CPUS those of the display and the probe (default 14). SETTLE the seconds
left to the window between the open and the playing (default 8).
"""
import argparse
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from editor_rig import (EDITOR, PROBE, WRITER, call, editor_env, start_display, start_with_take, stop,
                        wait_for_link)

# The stage of the 1660x1110 window in Style, in shares of the window.
STAGE = "0.012,0.1,0.77,0.648"
SETTLE = float(os.environ.get("SETTLE", "8"))


def probe(env, cpus, *args, trace=False):
    cmd = ["taskset", "-c", cpus, PROBE, "--name", "take", "--region", STAGE, *args]
    if trace:
        cmd.append("--trace")
    done = subprocess.run(cmd, env=env, capture_output=True, text=True, check=True)
    figures = {}
    for line in done.stdout.splitlines():
        key, _, value = line.partition(" ")
        figures[key] = value
    return figures, done.stderr


def shot_spans(sock):
    """Where the camera is in close: (start, end) seconds of the timeline.

    A zoom onto an area is close for the whole of its shot; a keyframed shot
    (the first pass's) from the last key at rest before a run of zoomed keys
    to the first key at rest after it, so the moves in and out count as close.
    """
    project = json.loads(call(sock, "project", {})["json"])
    spans = []
    for shot in project.get("shots", []):
        start, length = shot["start"], shot["duration"]
        keys = sorted(shot.get("keys", []), key=lambda k: k["at"])
        if not keys:
            spans.append((start, start + length))
            continue
        rest = start
        opened = None
        for k in keys:
            at = start + k["at"] * length
            if k.get("zoom", 1) > 1.01:
                opened = rest if opened is None else opened
            else:
                if opened is not None:
                    spans.append((opened, at))
                    opened = None
                rest = at
        if opened is not None:
            spans.append((opened, start + length))
    return sorted(spans)


def rates(trace, spans, length):
    """Distinct pictures a second inside the shots and outside them, by the time since L."""
    keyed = [float(m) for m in re.findall(r"^step key (\d+) ms", trace, re.M)]
    if not keyed:
        return None
    start = keyed[0]
    pictures = [(float(m) - start) / 1000 for m in re.findall(r"^picture (\d+) ms", trace, re.M)]
    inside = lambda t: any(a <= t < b for a, b in spans)
    step = 0.01
    close_seconds = sum(step for i in range(int(length / step)) if inside(i * step))
    close = sum(1 for t in pictures if 0 <= t < length and inside(t))
    wide = sum(1 for t in pictures if 0 <= t < length and not inside(t))
    wide_seconds = length - close_seconds
    return {
        "all": (close + wide) / length,
        "wide": wide / wide_seconds if wide_seconds > 0 else float("nan"),
        "close_up": close / close_seconds if close_seconds > 0 else float("nan"),
        "close_up_seconds": close_seconds,
    }


def gaps(trace):
    """The waits between distinct pictures after the trace's key, longest first: (ms, s after the key it began)."""
    keyed = [float(m) for m in re.findall(r"^step key (\d+) ms", trace, re.M)]
    if not keyed:
        return []
    times = [keyed[0]] + [float(m) for m in re.findall(r"^picture (\d+) ms", trace, re.M) if float(m) >= keyed[0]]
    return sorted(((b - a, (a - keyed[0]) / 1000) for a, b in zip(times, times[1:])), reverse=True)


@contextlib.contextmanager
def opened_take(editor_bin, cpus, probe_cpus):
    """An editor under a display of its own with the take open, its window sized and left to
    settle: (the environment, the shots' spans)."""
    work = tempfile.mkdtemp(prefix="playing-shots-")
    env = editor_env(work, cpus)
    sock = env["KESTRUNE_AGENT_SOCKET"]
    display = editor = None
    try:
        display = start_display(env, probe_cpus)
        take, editor = start_with_take(editor_bin, work, env, cpus, 600)
        wait_for_link(sock)
        call(sock, "open", {"path": take})
        spans = shot_spans(sock)
        probe(env, probe_cpus, "--do", "size 1660 1110", "--seconds", "3")
        # The first pass's look and template cards are still drawing after the open answers.
        time.sleep(SETTLE)
        yield env, spans
    finally:
        stop(editor, display)
        shutil.rmtree(work, ignore_errors=True)


def one_editor(editor_bin, cpus, probe_cpus, play, presses):
    with opened_take(editor_bin, cpus, probe_cpus) as (env, spans):
        probe(env, probe_cpus, "--key", "k", "--do", "wait 300", "--do", "key Home", "--seconds", "2")
        _, trace = probe(env, probe_cpus, "--key", "l", "--seconds", str(play), trace=True)
        shots = rates(trace, spans, play)
        playing_gaps = gaps(trace)
        paused = []
        stretches = []
        for i in range(presses):
            # Playing 1.3 to 3.1 s before each K lands the presses in wide shots, moves and close-ups.
            _, stretch = probe(env, probe_cpus, "--key", "l", "--seconds", f"{1.3 + 0.2 * (i % 10):.1f}", trace=True)
            stretches.append((gaps(stretch) or [(-1, 0)])[0][0])
            figures, _ = probe(env, probe_cpus, "--key", "k", "--seconds", "3")
            paused.append((float(figures.get("first_change_after_input_ms", "-1")),
                           float(figures.get("last_change_after_input_ms", "-1"))))
        return {"spans": spans, "shots": shots, "paused": paused, "playing_gaps": playing_gaps,
                "stretches": stretches}


def first_close_up(editor_bin, cpus, probe_cpus):
    """The first paused picture in a close-up after the open: the window plays from the open, Home
    takes it back to the start, L plays it on at once and K pauses it a second into the first
    close-up. The window has not stood still before but for that moment at the start, so its exact
    frame is the first it draws with a lens blur and a move's sub-frames."""
    with opened_take(editor_bin, cpus, probe_cpus) as (env, spans):
        # Back to the start (Home stops playing) and at once playing again, into the first close-up.
        probe(env, probe_cpus, "--key", "Home", "--do", "key l", "--seconds", f"{spans[0][0] + 1.0:.1f}")
        figures, _ = probe(env, probe_cpus, "--key", "k", "--seconds", "8")
        return float(figures.get("last_change_after_input_ms", "-1"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", action="append")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--play", type=float, default=20)
    parser.add_argument("--presses", type=int, default=10)
    parser.add_argument("--first-close-up", action="store_true",
                        help="only the first paused picture in a close-up after the open")
    args = parser.parse_args()
    editors = args.editor or [EDITOR]
    for f in (*editors, WRITER, PROBE):
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    probe_cpus = os.environ.get("PROBE_CPUS", "14")
    os.sched_setaffinity(0, {int(c) for c in probe_cpus.split(",")})
    for r in range(1, args.rounds + 1):
        for e in editors:
            if args.first_close_up:
                ms = first_close_up(e, cpus, probe_cpus)
                print(f"round {r} editor {e} first_close_up_exact_ms {ms:.0f} "
                      f"load_average {' '.join(f'{v:.2f}' for v in os.getloadavg())}", flush=True)
                continue
            got = one_editor(e, cpus, probe_cpus, args.play, args.presses)
            s = got["shots"]
            spans = " ".join(f"{a:.1f}-{b:.1f}" for a, b in got["spans"])
            print(f"round {r} editor {e}", flush=True)
            print(f"  shots {spans}")
            if s:
                print(f"  pictures_a_second all {s['all']:.1f} wide {s['wide']:.1f} close_up {s['close_up']:.1f} "
                      f"(close-up seconds {s['close_up_seconds']:.1f} of {args.play:.0f})")
            p = [last for _, last in got["paused"]]
            over = sum(1 for v in p if v > 400)
            print(f"  paused_exact_picture_ms {' '.join(f'{v:.0f}' for v in p)} "
                  f"median {sorted(p)[len(p) // 2]:.0f} over_400 {over} of {len(p)}")
            # The first change after K is the frame that was drawing as it came; the last the exact one.
            print(f"  paused_first_change_ms {' '.join(f'{first:.0f}' for first, _ in got['paused'])}")
            g = got["playing_gaps"]
            print(f"  playing_longest_gaps_ms {' '.join(f'{v:.0f}@{at:.1f}s' for v, at in g[:5])} "
                  f"over_250 {sum(1 for v, _ in g if v > 250)}")
            print(f"  stretch_longest_gap_ms {' '.join(f'{v:.0f}' for v in got['stretches'])}")
            print(f"  load_average {' '.join(f'{v:.2f}' for v in os.getloadavg())}", flush=True)


if __name__ == "__main__":
    main()
