#!/usr/bin/env python3
"""Where a playing picture's CPU time goes, thread by thread, in the whole editor.

Starts the editor as bench/playing_shots.py does (a 20 s phone recording
opened through the agent link, a 1660x1110 window under a virtual display),
plays from the take's start and, from FROM seconds after L for SECONDS,
samples the editor with `perf record -g`, while the probe counts the distinct
pictures the stage showed. Prints each thread's CPU milliseconds a picture
(the raster threads, lavapipe's queue thread, the render thread, the
interface thread, the decoder's and Qt's pool threads) and the functions its
samples spent most in, and the load average.

    bench/playing_profile.py [--editor BIN] [--from S] [--seconds S] [--top N]

The default window, 9.2-12.6 s, lies in the first pass's second close-up.
BUILD_DIR, EDITOR_CPUS, PROBE_CPUS and SETTLE as for playing_shots.py. Needs
`perf` (linux-perf) and the right to trace the editor.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import playing_shots
from editor_rig import EDITOR, PROBE, WRITER, call, editor_env, start_display, start_with_take, stop, wait_for_link

RATE = 999  # samples a second


def samples_by_thread(data):
    """{tid: (name, samples, Counter of the innermost frame's dso:symbol)} from a perf.data file."""
    script = subprocess.run(["perf", "script", "-i", data, "-F", "tid,comm,ip,sym,dso"], capture_output=True,
                            text=True).stdout
    threads = {}
    tid = None
    first = False
    for line in script.splitlines():
        head = re.match(r"^(\S.*?)\s+(\d+)\s*$", line)
        if head:
            tid = int(head.group(2))
            name, count, where = threads.get(tid, (head.group(1), 0, collections.Counter()))
            threads[tid] = (name, count + 1, where)
            first = True
            continue
        frame = re.match(r"^\s+[0-9a-f]+\s+(.*)\s+\((.*)\)\s*$", line)
        if frame and first and tid is not None:
            dso = os.path.basename(frame.group(2))
            # Lavapipe's shaders are code it made at run time: one name for all of them.
            dso = "shaders" if dso.startswith("perf-") or dso.startswith("[unknown") else dso
            sym = frame.group(1)
            threads[tid][2][dso if sym == "[unknown]" else f"{dso} {sym[:80]}"] += 1
            first = False
    return threads


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", default=EDITOR)
    parser.add_argument("--from", dest="start", type=float, default=9.2)
    parser.add_argument("--seconds", type=float, default=3.4)
    parser.add_argument("--top", type=int, default=3)
    args = parser.parse_args()
    for f in (args.editor, WRITER, PROBE):
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")
    if not shutil.which("perf"):
        sys.exit("Install perf first (linux-perf).")
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    probe_cpus = os.environ.get("PROBE_CPUS", "14")
    os.sched_setaffinity(0, {int(c) for c in probe_cpus.split(",")})
    work = tempfile.mkdtemp(prefix="playing-profile-")
    env = editor_env(work, cpus)
    sock = env["KESTRUNE_AGENT_SOCKET"]
    data = f"{work}/perf.data"
    display = editor = None
    try:
        display = start_display(env, probe_cpus)
        take, editor = start_with_take(args.editor, work, env, cpus, 600)
        wait_for_link(sock)
        call(sock, "open", {"path": take})
        playing_shots.probe(env, probe_cpus, "--do", "size 1660 1110", "--seconds", "3")
        time.sleep(playing_shots.SETTLE)
        playing_shots.probe(env, probe_cpus, "--key", "k", "--do", "wait 300", "--do", "key Home", "--seconds", "2")

        def record():
            time.sleep(args.start)
            subprocess.run(["taskset", "-c", probe_cpus, "perf", "record", "-F", str(RATE), "-g", "-p",
                            str(editor.pid), "-o", data, "--", "sleep", str(args.seconds)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        recorder = threading.Thread(target=record)
        recorder.start()
        _, trace = playing_shots.probe(env, probe_cpus, "--key", "l", "--seconds", "20", trace=True)
        recorder.join()
        load = os.getloadavg()
        keyed = [float(m) for m in re.findall(r"^step key (\d+) ms", trace, re.M)]
        shown = [(float(m) - keyed[0]) / 1000 for m in re.findall(r"^picture (\d+) ms", trace, re.M)] if keyed else []
        pictures = sum(1 for t in shown if args.start <= t < args.start + args.seconds)
        threads = samples_by_thread(data)
    finally:
        stop(editor, display)
    shutil.rmtree(work, ignore_errors=True)
    per = lambda n: 1000.0 * n / RATE / max(pictures, 1)
    total = sum(count for _, count, _ in threads.values())
    print(f"pictures {pictures} in {args.seconds:.1f} s from {args.start:.1f} s after L "
          f"({pictures / args.seconds:.1f} a second), cpu {per(total):.1f} ms a picture")
    for tid, (name, count, where) in sorted(threads.items(), key=lambda kv: -kv[1][1]):
        if per(count) < 0.1:
            continue
        print(f"  {tid:>7} {name:<18} {per(count):6.1f} ms a picture")
        for what, n in where.most_common(args.top):
            print(f"            {per(n):6.2f}  {what}")
    print(f"  load_average {' '.join(f'{v:.2f}' for v in load)}")


if __name__ == "__main__":
    main()
