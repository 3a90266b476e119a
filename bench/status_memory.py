#!/usr/bin/env python3
"""The real editor's memory over many agent status requests, from outside.

Starts the built editor on the software renderer under a virtual display
(Xvfb), opens one phone recording through the agent link, pauses it with K
(bench/probe's x11_window_probe) so the window stands still, then sends
REQUESTS "status" requests (default 100,000) through the link socket as the
agent server does: one connection a request, one compact JSON line out and
one reply line back. Prints the editor's resident memory (VmRSS of
/proc/PID/status) before the first request and every --every requests, and
the growth over the run, as an editor answering a status request every
second for a day would see it.

    bench/status_memory.py [--requests N] [--every N]

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
EDITOR_CPUS the cores the editor runs on (default 12,13), PROBE_CPUS those of
the display, the probe and this client (default 14). ATTACH a command given
the editor's id once the window stands still (heaptrack -p).
"""
import argparse
import os
import shutil
import subprocess
import time

from editor_rig import (EDITOR, PROBE, WRITER, call, outside_rig, start_display, start_with_take, status, stop,
                        wait_for_link)


def resident_mb(pid):
    return status(pid)["rss"]


def settle(pid, seconds=4.0):
    """Waits until resident memory moves less than 2 MB over `seconds`."""
    last = resident_mb(pid)
    for _ in range(30):
        time.sleep(seconds)
        now = resident_mb(pid)
        if abs(now - last) < 2:
            return now
        last = now
    return last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--requests", type=int, default=100_000)
    parser.add_argument("--every", type=int, default=10_000)
    args = parser.parse_args()
    work, cpus, probe_cpus, env = outside_rig("status-memory-", EDITOR, WRITER, PROBE)
    sock = env["KESTRUNE_AGENT_SOCKET"]
    display = editor = None
    try:
        display = start_display(env, probe_cpus)
        take, editor = start_with_take(EDITOR, work, env, cpus, 300)
        pid = editor.pid
        wait_for_link(sock)
        opened = call(sock, "open", {"path": take})
        # K in the recording's window (its title starts with the file's name): it stands still.
        subprocess.run(["taskset", "-c", probe_cpus, PROBE, "--name", "take", "--key", "k", "--seconds", "1"],
                       env=env, stdout=subprocess.DEVNULL, check=True)
        before = settle(pid)
        print(f"window {opened.get('project')} standing still: resident_mb {before:.1f}", flush=True)
        if os.environ.get("ATTACH"):
            subprocess.Popen(os.environ["ATTACH"].split() + [str(pid)])
            time.sleep(5)
        started = time.monotonic()
        for i in range(1, args.requests + 1):
            result = call(sock, "status", {})
            if len(result["windows"]) != 1:
                raise RuntimeError(f"status described {len(result['windows'])} windows, not 1")
            if i % args.every == 0:
                print(f"requests {i} resident_mb {resident_mb(pid):.1f} "
                      f"ms_a_request {(time.monotonic() - started) * 1000 / i:.3f}", flush=True)
        after = settle(pid, 2.0)
        print(f"status_requests {args.requests} resident_before_mb {before:.1f} resident_after_mb {after:.1f} "
              f"growth_mb {after - before:.1f} bytes_a_request {(after - before) * 1048576 / args.requests:.0f}")
        print(f"load_average {' '.join(f'{v:.2f}' for v in os.getloadavg())}")
    finally:
        stop(editor, display)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
