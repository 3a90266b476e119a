#!/usr/bin/env python3
"""The real editor's memory while it exports, from outside.

Starts the built editor offscreen on the software renderer, opens a phone
recording (1170x2532 at 30 frames a second) of each length asked through the
agent link and exports it with the window's default settings (3840x2160,
HEVC, 60 frames a second; --codec h264 stores H.264 as the user's export
codec first), one window and one editor a length. Reads /proc/PID/status
every 0.25 s while the export runs and prints, a length a line, the resident
megabytes as the export is asked for, the peak resident megabytes and their
anonymous part, the peak of the shared part (the software renderer's device
memory) and that part at each tenth of the export, so memory that grows with
the export's length shows; beside them the editor's processor seconds over
the export and the most threads seen at once that may run off the editor's
cores (an encoder that pins its own threads).

    bench/export_memory.py [--seconds 1,5,30] [--codec hevc|h264]

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
EDITOR_CPUS the cores the editor runs on (default 12,13), CLIENT_CPUS this
script's (default 14).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from editor_rig import EDITOR, WRITER, call, editor_env, status, stop, wait_for_link


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def threads_off(pid, cpus):
    """Threads of `pid` allowed on a core outside `cpus`."""
    allowed = {int(c) for c in cpus.split(",")}
    off = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            if not os.sched_getaffinity(int(tid)) <= allowed:
                off += 1
        except OSError:
            pass
    return off


def export_once(seconds, cpus, codec):
    work = tempfile.mkdtemp(prefix="export-memory-")
    env = editor_env(work, cpus)
    if codec != "hevc":
        os.makedirs(f"{work}/config/Kestrune")
        with open(f"{work}/config/Kestrune/Trevanta.json", "w") as f:
            json.dump({"export.codec": codec}, f)
    sock = env["KESTRUNE_AGENT_SOCKET"]
    editor = None
    try:
        take = f"{work}/phone.mp4"
        subprocess.run([WRITER, take, "1170", "2532", "30", str(int(seconds * 30))], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        editor = subprocess.Popen(["taskset", "-c", cpus, EDITOR], env=env, stdout=open(f"{work}/editor.log", "w"),
                                  stderr=subprocess.STDOUT)
        pid = editor.pid
        wait_for_link(sock)
        call(sock, "open", {"path": take})
        samples = []
        done = threading.Event()
        most_off = [0]

        def watch():
            while not done.is_set():
                now = status(pid)
                samples.append((time.monotonic(), now["rss"], now["shmem"], now["anon"]))
                most_off[0] = max(most_off[0], threads_off(pid, cpus))
                time.sleep(0.25)

        watcher = threading.Thread(target=watch)
        before = status(pid)["rss"]
        started = time.monotonic()
        cpu_before = cpu_seconds(pid)
        watcher.start()
        try:
            result = call(sock, "export", {"path": f"{work}/out.mp4"}, limit=7200)
        finally:
            done.set()
            watcher.join()
        took = time.monotonic() - started
        with open(f"{work}/out.mp4", "rb") as f:
            entry = f.read()
        written = next((name for name, tag in (("hevc", b"hvc1"), ("h264", b"avc1")) if tag in entry), None)
        if written != codec:
            sys.exit(f"The export wrote {written or 'no video'}, not {codec}.")
        cpu = cpu_seconds(pid) - cpu_before
        during = [s for s in samples if s[0] >= started]
        at_peak = max(during, key=lambda s: s[1])
        peak = at_peak[1]
        shared_peak = max(s[2] for s in during)
        tenths = [during[min(len(during) - 1, len(during) * k // 10)][2] for k in range(1, 11)]
        print(f"codec {codec} recording_s {seconds} frames {result.get('frames')} export_s {took:.1f} before_mb {before:.0f} peak_resident_mb {peak:.0f} "
              f"anon_at_peak_mb {at_peak[3]:.0f} "
              f"peak_shared_mb {shared_peak:.0f} shared_by_tenth_mb {','.join(f'{v:.0f}' for v in tenths)} "
              f"cpu_s {cpu:.1f} threads_off_cores {most_off[0]} load {os.getloadavg()[0]:.1f}", flush=True)
    finally:
        stop(editor)
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", default="1,5,30")
    parser.add_argument("--codec", default="hevc", choices=("hevc", "h264"))
    args = parser.parse_args()
    for f in (EDITOR, WRITER):
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")
    os.sched_setaffinity(0, {int(c) for c in os.environ.get("CLIENT_CPUS", "14").split(",")})
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    for seconds in (float(s) for s in args.seconds.split(",")):
        export_once(seconds, cpus, args.codec)


if __name__ == "__main__":
    main()
