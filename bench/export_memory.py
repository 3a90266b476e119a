#!/usr/bin/env python3
"""The real editor's memory while it exports, from outside.

Starts the built editor offscreen on the software renderer, opens a phone
recording (1170x2532 at 30 frames a second) of each length asked through the
agent link and exports it with the window's default settings (3840x2160,
HEVC, 60 frames a second), one window and one editor a length. Reads
/proc/PID/status every 0.25 s while the export runs and prints, a length a
line, the peak resident megabytes, the peak of its shared part (the software
renderer's device memory) and that part at each tenth of the export, so
memory that grows with the export's length shows.

    bench/export_memory.py [--seconds 1,5,30]

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
EDITOR_CPUS the cores the editor runs on (default 12,13), CLIENT_CPUS this
script's (default 14).
"""
import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"))
EDITOR = os.environ.get("EDITOR_BIN", os.path.join(BUILD, "bin", "Trevanta"))
WRITER = os.path.join(BUILD, "bench", "window_take_writer")


def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    mb = lambda k: int(fields.get(k, "0 kB").split()[0]) / 1024.0
    return mb("VmRSS"), mb("RssShmem")


def call(path, op, args, limit=7200):
    """One request line and its reply line, on a connection of their own."""
    line = json.dumps({"op": op, "args": args, "agent": "bench"}, separators=(",", ":")) + "\n"
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(limit)
        s.connect(path)
        s.sendall(line.encode())
        got = b""
        while not got.endswith(b"\n"):
            chunk = s.recv(65536)
            if not chunk:
                break
            got += chunk
    reply = json.loads(got)
    if not reply.get("ok"):
        raise RuntimeError(f"{op}: {reply.get('error')}")
    return reply["result"]


def export_once(seconds, cpus):
    work = tempfile.mkdtemp(prefix="export-memory-")
    sock = f"{work}/agent.sock"
    env = dict(os.environ)
    env.update({
        "HOME": f"{work}/home", "XDG_CONFIG_HOME": f"{work}/config", "XDG_DATA_HOME": f"{work}/share",
        "XDG_RUNTIME_DIR": f"{work}/run", "TMPDIR": work, "NIMBALO_PRESETS_FILE": f"{work}/presets.json",
        "NIMBALO_RECOVERY_FILE": f"{work}/recovery.json", "KESTRUNE_AGENT_SOCKET": sock,
        "QT_QPA_PLATFORM": "offscreen", "KESTRUNE_GPU": env.get("KESTRUNE_GPU", "software"),
    })
    env.setdefault("LP_NUM_THREADS", str(len(cpus.split(","))))
    for d in ("home", "config", "share", "run"):
        os.makedirs(f"{work}/{d}", mode=0o700)
    editor = None
    try:
        take = f"{work}/phone.mp4"
        subprocess.run([WRITER, take, "1170", "2532", "30", str(int(seconds * 30))], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        editor = subprocess.Popen(["taskset", "-c", cpus, EDITOR], env=env, stdout=open(f"{work}/editor.log", "w"),
                                  stderr=subprocess.STDOUT)
        pid = editor.pid
        for _ in range(300):
            try:
                call(sock, "status", {})
                break
            except (OSError, ValueError, RuntimeError):
                time.sleep(0.2)
        call(sock, "open", {"path": take})
        samples = []
        done = threading.Event()

        def watch():
            while not done.is_set():
                samples.append((time.monotonic(), *status(pid)))
                time.sleep(0.25)

        watcher = threading.Thread(target=watch)
        started = time.monotonic()
        watcher.start()
        try:
            result = call(sock, "export", {"path": f"{work}/out.mp4"})
        finally:
            done.set()
            watcher.join()
        took = time.monotonic() - started
        during = [s for s in samples if s[0] >= started]
        peak = max(s[1] for s in during)
        shared_peak = max(s[2] for s in during)
        tenths = [during[min(len(during) - 1, len(during) * k // 10)][2] for k in range(1, 11)]
        print(f"recording_s {seconds} frames {result.get('frames')} export_s {took:.1f} peak_resident_mb {peak:.0f} "
              f"peak_shared_mb {shared_peak:.0f} shared_by_tenth_mb {','.join(f'{v:.0f}' for v in tenths)} "
              f"load {os.getloadavg()[0]:.1f}", flush=True)
    finally:
        if editor and editor.poll() is None:
            editor.terminate()
            try:
                editor.wait(10)
            except subprocess.TimeoutExpired:
                editor.kill()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", default="1,5,30")
    args = parser.parse_args()
    for f in (EDITOR, WRITER):
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")
    os.sched_setaffinity(0, {int(c) for c in os.environ.get("CLIENT_CPUS", "14").split(",")})
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    for seconds in (float(s) for s in args.seconds.split(",")):
        export_once(seconds, cpus)


if __name__ == "__main__":
    main()
