#!/usr/bin/env python3
"""A playing window's memory and a 4K60 window's, measured from outside.

Starts the built editor on the software renderer under a virtual display
(Xvfb), opens recordings through the agent link and reads the editor's
resident memory (VmRSS of /proc/PID/status) every 0.25 s from the moment the
first window's open answers.

    bench/playing_memory.py playing [--from 20] [--to 60]
    bench/playing_memory.py fourk

playing: one 1920x1080 at 30 recording (10 s, looping); the mean and the
highest sample between --from and --to seconds after the window showed,
then K pressed and its resident size once it stands still.

fourk: four windows (1170x2532 and 1080x2340 at 30, 1920x1080 at 60 and at
30, 5 s each), each paused with K once it has played 6 s, then a fifth
3840x2160 at 60 (5 s): its addition once paused, and the highest sample
while it played.

Each figure has the load average beside it. TRACE=file writes every sample
(seconds since the first open, resident, anonymous, shared MB).

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
EDITOR_CPUS the cores the editor runs on (default 12,13), PROBE_CPUS those of
the display, the probe and this client (default 14).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import threading
import time

from editor_rig import EDITOR, PROBE, WRITER, call, outside_rig, start_display, status, stop, wait_for_link


def load():
    return f"load {os.getloadavg()[0]:.1f}"


class Sampler:
    """Resident, anonymous and shared MB every 0.25 s, stamped from `start`."""

    def __init__(self, pid):
        self.pid = pid
        self.start = time.monotonic()
        self.samples = []
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            try:
                s = status(self.pid)
            except OSError:
                return
            self.samples.append((time.monotonic() - self.start, s["rss"], s["anon"], s["shmem"]))
            time.sleep(0.25)

    def now(self):
        return time.monotonic() - self.start

    def between(self, start, end):
        return [x for x in self.samples if start <= x[0] <= end]

    def stop(self, trace):
        self.running = False
        self.thread.join()
        if trace:
            with open(trace, "w") as f:
                f.write(f"# seconds resident anonymous shared; started at monotonic {self.start:.3f}\n")
                for t, rss, anon, shmem in self.samples:
                    f.write(f"{t:.2f} {rss:.0f} {anon:.0f} {shmem:.0f}\n")


def still(pid, seconds=30.0):
    """Waits for a second of almost no CPU (at most `seconds`), then for the heap trim after it."""
    def cpu():
        with open(f"/proc/{pid}/stat") as f:
            parts = f.read().rsplit(")", 1)[1].split()
        return (int(parts[11]) + int(parts[12])) / os.sysconf("SC_CLK_TCK")
    deadline = time.time() + seconds
    last = cpu()
    while time.time() < deadline:
        time.sleep(1.0)
        now = cpu()
        if now - last < 0.15:
            break
        last = now
    time.sleep(5.0)  # the trim comes 2 s after the window stands still
    return status(pid)["rss"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["playing", "fourk"])
    parser.add_argument("--from", dest="start", type=float, default=20)
    parser.add_argument("--to", dest="end", type=float, default=60)
    args = parser.parse_args()
    work, cpus, probe_cpus, env = outside_rig("playing-memory-", EDITOR, WRITER, PROBE)
    sock = env["KESTRUNE_AGENT_SOCKET"]
    display = editor = sampler = None
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "check": True}

    def pause(take):
        # K in the recording's window (its title starts with the file's name).
        name = os.path.splitext(os.path.basename(take))[0]
        subprocess.run(["taskset", "-c", probe_cpus, PROBE, "--name", name, "--key", "k", "--seconds", "1"],
                       env=env, **quiet)

    try:
        display = start_display(env, probe_cpus)
        if args.case == "playing":
            shapes = [("take1080", "1920", "1080", "30", "300")]
        else:
            shapes = [("phone1170", "1170", "2532", "30", "150"), ("phone1080", "1080", "2340", "30", "150"),
                      ("wide60", "1920", "1080", "60", "300"), ("wide30", "1920", "1080", "30", "150"),
                      ("uhd60", "3840", "2160", "60", "300")]
        takes = []
        for name, *shape in shapes:
            takes.append(f"{work}/{name}.mp4")
            subprocess.run([WRITER, takes[-1], *shape], **quiet)
        editor = subprocess.Popen(["taskset", "-c", cpus, EDITOR], env=env, stdout=open(f"{work}/editor.log", "w"),
                                  stderr=subprocess.STDOUT)
        pid = editor.pid
        wait_for_link(sock)
        print(f"editor_pid {pid}", flush=True)
        print(f"empty editor: rss {still(pid, 10):.0f}  {load()}", flush=True)

        if args.case == "playing":
            call(sock, "open", {"path": takes[0]}, limit=600)
            sampler = Sampler(pid)
            time.sleep(max(args.end - sampler.now(), 0) + 0.3)
            window = sampler.between(args.start, args.end)
            rss = [x[1] for x in window]
            mean = lambda i: statistics.mean(x[i] for x in window)
            print(f"1080p window playing, {args.start:.0f}-{args.end:.0f} s after it showed ({len(rss)} samples): "
                  f"mean {statistics.mean(rss):.0f}  lowest {min(rss):.0f}  highest {max(rss):.0f}  "
                  f"anon {mean(2):.0f}  shmem {mean(3):.0f}  {load()}", flush=True)
            pause(takes[0])
            print(f"1080p window paused: rss {still(pid):.0f}  {load()}", flush=True)
        else:
            sampler = Sampler(pid)
            before = 0.0
            for n, take in enumerate(takes, start=1):
                opened = sampler.now()
                call(sock, "open", {"path": take}, limit=900)
                time.sleep(6)
                pause(take)
                paused = still(pid)
                playing = max(x[1] for x in sampler.between(opened, sampler.now()))
                label = f"{n} windows (+{os.path.basename(take)[:-4]})"
                added = f"  added {paused - before:+.0f}" if n > 1 else ""
                print(f"{label:<26} paused {paused:6.0f}{added}  highest while it played {playing:.0f}  {load()}",
                      flush=True)
                before = paused
        print(f"peak resident {status(pid)['hwm']:.0f} MB", flush=True)
    finally:
        if sampler:
            sampler.stop(os.environ.get("TRACE"))
        stop(editor, display)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
