#!/usr/bin/env python3
"""The real editor's memory measured from outside.

Starts the built editor offscreen on the software renderer, drives it through
the agent server (trevanta-mcp over its standard input and output, the agent
link behind it) and reads its resident memory from /proc/PID/status at each
phase: a window with a 1080p recording while it plays on opening and once it
stands still, 1,000 caption cues, 300 titles, agent edits past the history's
200 steps and their undo, then more windows up to five. Prints one line a
phase: resident, anonymous and shared megabytes, threads, and the time of the
phase's agent calls.

    bench/window_memory.py [--phases base,cues,titles,edits,windows] [--edits N]
    bench/window_memory.py --phases five

The five phase is the case of five windows with an export: two phone
recordings (1170x2532 and 1080x2340 at 30), a 1080p60 and a 4K60 (5 s
each), each window's resident size once it stands still; the link opens no
window without a recording, so the untitled one is left out.

PAUSE=1 runs the editor on a virtual display (Xvfb) instead of offscreen and,
after each window's playing line, presses K in that window (bench/probe's
x11_window_probe): the window then stands still paused, as a user leaves it,
rather than looping through the run. The cues, titles and edits phases then
run on the paused window.

PLAYING_ON (default 60) lets the first window play on that many seconds
more, its resident size the mean of the last two thirds.

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
EDITOR_CPUS the cores the editor runs on (default 12,13), PROBE_CPUS those of
the display and the probe (default 14). ATTACH a command
given the editor's id once it stands still (heaptrack -p), before the
recording opens with ATTACH_AT=open, or at the end with ATTACH_AT=end.
"""
import argparse
import json
import re
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from editor_rig import EDITOR, PROBE, SERVER, WRITER, editor_env, start_display, status

# Seconds the first window plays on after its playing line (0: none).
PLAYING_ON = float(os.environ.get("PLAYING_ON", "60"))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        parts = f.read().rsplit(")", 1)[1].split()
    return (int(parts[11]) + int(parts[12])) / os.sysconf("SC_CLK_TCK")


class Agent:
    """The agent server, one request line at a time."""

    def __init__(self, env):
        self.proc = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.buffer = b""
        self.next_id = 1
        self.call_raw("initialize", {"protocolVersion": "2024-11-05", "capabilities": {},
                                     "clientInfo": {"name": "window_memory", "version": "1"}})
        self.proc.stdin.write(b'{"jsonrpc":"2.0","method":"notifications/initialized"}\n')
        self.proc.stdin.flush()

    def call_raw(self, method, params, limit=300):
        ident = self.next_id
        self.next_id += 1
        line = json.dumps({"jsonrpc": "2.0", "id": ident, "method": method, "params": params}) + "\n"
        self.proc.stdin.write(line.encode())
        self.proc.stdin.flush()
        deadline = time.time() + limit
        while time.time() < deadline:
            nl = self.buffer.find(b"\n")
            if nl >= 0:
                reply, self.buffer = self.buffer[:nl], self.buffer[nl + 1:]
                message = json.loads(reply)
                if message.get("id") == ident:
                    return message
                continue
            ready, _, _ = select.select([self.proc.stdout], [], [], 1.0)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 1 << 16)
                if not chunk:
                    raise RuntimeError("the agent server ended")
                self.buffer += chunk
        raise RuntimeError(f"{method} had no answer in {limit} s")

    def tool(self, name, arguments, limit=300):
        """Calls a tool; returns its text and the seconds it took."""
        start = time.time()
        reply = self.call_raw("tools/call", {"name": name, "arguments": arguments}, limit)
        took = time.time() - start
        result = reply.get("result", {})
        text = "".join(c.get("text", "") for c in result.get("content", []))
        if result.get("isError") or "error" in reply:
            raise RuntimeError(f"{name}: {text or reply.get('error')}")
        return text, took

    def close(self):
        self.proc.stdin.close()
        self.proc.terminate()
        self.proc.wait()


def srt(count, length):
    lines = []
    for i in range(count):
        start = length * i / count
        end = start + max(length / count * 0.9, 0.05)
        stamp = lambda s: "%02d:%02d:%02d,%03d" % (s // 3600, s // 60 % 60, s % 60, round(s * 1000) % 1000)
        lines.append(f"{i + 1}\n{stamp(start)} --> {stamp(end)}\nCaption number {i + 1} says a few words\n")
    return "\n".join(lines)


def project_id(agent):
    text, _ = agent.tool("trevanta_status", {})
    data = json.loads(text)
    windows = data.get("windows", [])
    front = [w for w in windows if w.get("front")] or windows
    return front[0]["project"], len(windows)


# The editor hands its heap back this long after it last stood still or
# recorded an edit (HeapTrim::kQuiet, and a second for the walk).
TRIM_AFTER = 3.0


def settle(pid, seconds=4.0):
    """Waits for the editor to stand still (a second of almost no CPU), at most `seconds` more, then
    for the heap trim that follows."""
    deadline = time.time() + seconds
    last = cpu_seconds(pid)
    while time.time() < deadline:
        time.sleep(1.0)
        now = cpu_seconds(pid)
        if now - last < 0.15:
            break
        last = now
    time.sleep(TRIM_AFTER)


def report(name, pid, extra=""):
    s = status(pid)
    print(f"{name:<44} rss {s['rss']:7.0f}  anon {s['anon']:7.0f}  shmem {s['shmem']:5.0f}  "
          f"file {s['file']:4.0f}  threads {s['threads']:3d}  {extra}", flush=True)
    return s


def descends(pid, ancestor):
    try:
        while pid > 1:
            with open(f"/proc/{pid}/stat") as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
            if pid == ancestor:
                return True
    except OSError:
        pass
    return False


def mappings(pid, top=10):
    """The largest resident mappings by name (anonymous ones by size class), with how many of each."""
    sums, counts, name = {}, {}, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                start, end = (int(x, 16) for x in head[0].split("-"))
                size = (end - start) >> 20
                name = head[5] if len(head) > 5 else f"[anon {'>=64' if size >= 64 else '<64'} MB]"
                if name.startswith("/memfd:"):
                    name = "/memfd:" + name.split(":")[1].split()[0]
                counts[name] = counts.get(name, 0) + 1
            elif head[0] == "Rss:":
                sums[name] = sums.get(name, 0) + int(head[1]) / 1024.0
    for n, mb in sorted(sums.items(), key=lambda kv: -kv[1])[:top]:
        print(f"    {mb:7.0f} MB  {n} ({counts.get(n, 0)} mappings)", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--phases", default="base,cues,titles,edits,windows")
    parser.add_argument("--edits", type=int, default=400)
    parser.add_argument("--titles", type=int, default=300)
    parser.add_argument("--cues", type=int, default=1000)
    parser.add_argument("--windows", type=int, default=5)
    args = parser.parse_args()
    phases = set(args.phases.split(","))
    five = "five" in phases
    paused = bool(os.environ.get("PAUSE"))
    for f in (EDITOR, SERVER, WRITER) + ((PROBE,) if paused else ()):
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")

    work = tempfile.mkdtemp(prefix="window-memory-")
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    env = editor_env(work, cpus)
    editor = agent = display = None
    pid = 0
    probe_cpus = os.environ.get("PROBE_CPUS", "14")
    try:
        if paused:
            display = start_display(env, probe_cpus)

        def pause(take):
            """K in the window of that recording (its title starts with the file's name)."""
            name = os.path.splitext(os.path.basename(take))[0]
            subprocess.run(["taskset", "-c", probe_cpus, PROBE, "--name", name, "--key", "k", "--seconds", "1"],
                           env=env, stdout=subprocess.DEVNULL, check=True)

        # 10 s of 1080p at 30 frames a second; the further windows' recordings are smaller.
        takes = [f"{work}/take1080.mp4"] + [f"{work}/take{i}.mp4" for i in range(2, args.windows + 1)]
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "check": True}
        sizes = [("1170", "2532", "30", "300"), ("1080", "1920", "60", "600"), ("590", "1280", "30", "300"),
                 ("1280", "720", "30", "300")]
        first = ("1920", "1080", "30", "300")
        if five:
            first, sizes = ("1170", "2532", "30", "150"), [("1080", "2340", "30", "150"), ("1920", "1080", "60", "300"),
                                                           ("3840", "2160", "60", "300")]
            takes = takes[:len(sizes) + 1]
        subprocess.run([WRITER, takes[0], *first], **quiet)
        for i, take in enumerate(takes[1:]):
            subprocess.run([WRITER, take, *sizes[i % len(sizes)]], **quiet)

        wrap = os.environ.get("EDITOR_WRAP", "").split()
        editor = subprocess.Popen(["taskset", "-c", cpus, *wrap, EDITOR], env=env, stdout=open(f"{work}/editor.log", "w"),
                                  stderr=subprocess.STDOUT)
        pid = editor.pid
        agent = Agent(env)
        # The link listens once the editor is up.
        for _ in range(300):
            try:
                agent.tool("trevanta_status", {})
                break
            except RuntimeError:
                time.sleep(0.2)
        # Under a wrapper (heaptrack) the editor is a process further down, found once its threads have started.
        for _ in range(600 if wrap else 0):
            found = []
            for p in os.listdir("/proc"):
                try:
                    if p.isdigit() and descends(int(p), editor.pid) and \
                            open(f"/proc/{p}/comm").read().strip() == "Trevanta" and status(p)["threads"] > 8:
                        found.append(int(p))
                except OSError:
                    pass
            if found:
                pid = found[0]
                break
            time.sleep(0.2)
        print(f"editor_pid {pid}", flush=True)
        settle(pid, 10)
        report("empty editor", pid)

        peak = {"rss": 0.0}
        sampling = {"on": True}

        def sampler():
            while sampling["on"]:
                try:
                    peak["rss"] = max(peak["rss"], status(pid)["rss"])
                except OSError:
                    return
                time.sleep(0.1)

        watcher = threading.Thread(target=sampler, daemon=True)
        watcher.start()
        attached = None
        if os.environ.get("ATTACH") and os.environ.get("ATTACH_AT") == "open":
            attached = subprocess.Popen(os.environ["ATTACH"].split() + [str(pid)])
            time.sleep(15)
        _, took = agent.tool("open_project", {"path": takes[0]}, limit=600)
        project, _ = project_id(agent)
        # The opened project plays at once: the highest resident size while it plays.
        before_cpu = cpu_seconds(pid)
        time.sleep(6)
        playing_cpu = (cpu_seconds(pid) - before_cpu) / 6
        report(("first window" if five else "1080p window") + ", playing (6 s after open)", pid,
               f"peak {peak['rss']:.0f}  cpu {playing_cpu:.2f}  open {took:.1f} s")
        if not five and PLAYING_ON > 0:
            # Playing on once the opening's pictures are drawn: the mean of a
            # second's samples over the last two thirds (the heap is trimmed
            # every six seconds of playing, so a single sample falls anywhere
            # in a 100 MB swing).
            time.sleep(PLAYING_ON / 3)
            samples = []
            for _ in range(int(PLAYING_ON * 2 / 3)):
                samples.append(status(pid))
                time.sleep(1)
            mean = {k: statistics.mean(x[k] for x in samples) for k in ("rss", "anon", "shmem", "file")}
            print(f"{'1080p window, playing on (mean of ' + str(len(samples)) + ' s)':<44} rss {mean['rss']:7.0f}  "
                  f"anon {mean['anon']:7.0f}  shmem {mean['shmem']:5.0f}  file {mean['file']:4.0f}  "
                  f"lowest {min(x['rss'] for x in samples):.0f}  highest {max(x['rss'] for x in samples):.0f}",
                  flush=True)
        if paused:
            pause(takes[0])
        settle(pid, 30)
        time.sleep(3 if paused else 0)  # the heap is handed back 2 s after the window stands still
        base = report(("first window" if five else "1080p window") + (", paused" if paused else ", standing still"), pid,
                      f"peak {peak['rss']:.0f}")
        if os.environ.get("MAPPINGS"):
            mappings(pid)
            names = {}
            for t in os.listdir(f"/proc/{pid}/task"):
                try:  # a thread may end while it is listed
                    with open(f"/proc/{pid}/task/{t}/comm") as f:
                        n = f.read().strip().rstrip("0123456789:")
                except OSError:
                    continue
                names[n] = names.get(n, 0) + 1
            print("    threads: " + ", ".join(f"{n} {c}" for n, c in sorted(names.items(), key=lambda kv: -kv[1])))
        if os.environ.get("MALLOC_STATS"):
            subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "call (void)malloc_stats()"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            with open(f"{work}/editor.log") as f:
                print("".join(l for l in f if "system bytes" in l or "in use bytes" in l or "Arena" in l
                              or "Total" in l or "max mmap" in l), flush=True)

        if os.environ.get("ATTACH") and not attached and os.environ.get("ATTACH_AT") != "end":
            # a command given the editor's id, such as heaptrack -p
            attached = subprocess.Popen(os.environ["ATTACH"].split() + [str(pid)])
            time.sleep(15)
        if "cues" in phases:
            for count in sorted({100, 300, args.cues}):
                _, took = agent.tool("edit_captions", {"project": project, "op": "set_srt", "srt": srt(count, 9.5)})
                settle(pid, 60)
                s = report(f"{count} cues (set_srt)", pid, f"+{status(pid)['rss'] - base['rss']:.0f}  edit {took * 1000:.0f} ms")
                if os.environ.get("MAPPINGS"):
                    mappings(pid, 4)
            times = []
            for i in range(10):
                _, took = agent.tool("edit_captions", {"project": project, "op": "style",
                                                       "preset": ["boldPop", "cleanPill"][i % 2]})
                times.append(took)
            settle(pid, 60)
            report(f"{args.cues} cues, 10 style edits", pid, f"median {statistics.median(times) * 1000:.0f} ms  "
                   f"longest {max(times) * 1000:.0f} ms")
            agent.tool("edit_captions", {"project": project, "op": "clear"})
            settle(pid, 60)
            base = report("cues cleared", pid)

        if "titles" in phases:
            times = []
            for i in range(args.titles):
                _, took = agent.tool("edit_title", {"project": project, "op": "add",
                                                    "text": f"long title {i} long title {i} long title {i}",
                                                    "time": 9.0 * i / args.titles, "duration": 1.0})
                times.append(took)
                if i + 1 in (30, 100) or i + 1 == args.titles:
                    settle(pid, 60)
                    report(f"{i + 1} titles", pid, f"+{status(pid)['rss'] - base['rss']:.0f}  median "
                           f"{statistics.median(times) * 1000:.0f} ms  last {took * 1000:.0f} ms  longest "
                           f"{max(times) * 1000:.0f} ms")

        if "edits" in phases:
            text, _ = agent.tool("edit_title", {"project": project, "op": "add", "text": "Edited", "time": 1,
                                                "duration": 2})
            found = re.search(r'"id":\s*"([^"]+)"', text)
            title = found.group(1) if found else None
            settle(pid, 60)
            start = report("before agent edits", pid)
            times = []
            for i in range(args.edits):
                arguments = {"project": project, "op": "set", "text": f"Edit number {i}"}
                if title:
                    arguments["id"] = title
                _, took = agent.tool("edit_title", arguments)
                times.append(took)
                if (i + 1) % 200 == 0 or i + 1 == args.edits:
                    settle(pid, 60)
                    report(f"{i + 1} agent edits", pid, f"+{status(pid)['rss'] - start['rss']:.0f}  median "
                           f"{statistics.median(times) * 1000:.0f} ms  longest {max(times) * 1000:.0f} ms")
            undone = 0
            while undone < args.edits + 1:
                try:
                    agent.tool("undo", {"project": project})
                except RuntimeError:
                    break
                undone += 1
            settle(pid, 60)
            report(f"after {undone} undos", pid, f"+{status(pid)['rss'] - start['rss']:.0f}")

        if five:
            for n, take in enumerate(takes[1:], start=2):
                _, took = agent.tool("open_project", {"path": take}, limit=900)
                label = f"{n} windows ({'x'.join(sizes[n - 2][:2])} at {sizes[n - 2][2]})"
                if paused:
                    time.sleep(6)
                    report(label + ", playing", pid, f"open {took:.1f} s  peak {peak['rss']:.0f}")
                    pause(take)
                settle(pid, 30)
                time.sleep(3 if paused else 0)
                report(label + (", paused" if paused else ""), pid, f"open {took:.1f} s  peak {peak['rss']:.0f}")
                if os.environ.get("MAPPINGS"):
                    mappings(pid)

        if "windows" in phases:
            for n, take in enumerate(takes[1:], start=2):
                _, took = agent.tool("open_project", {"path": take}, limit=600)
                settle(pid, 30)
                report(f"{n} windows", pid, f"open {took:.1f} s  peak {peak['rss']:.0f}")
        if os.environ.get("ATTACH") and os.environ.get("ATTACH_AT") == "end":
            subprocess.run(os.environ["ATTACH"].split() + [str(pid)])
        sampling["on"] = False
        print(f"peak resident {status(pid)['hwm']:.0f} MB", flush=True)
    finally:
        if agent:
            try:
                agent.close()
            except Exception:
                pass
        if editor:
            if pid != editor.pid:
                try:
                    os.kill(pid, 15)
                except ProcessLookupError:
                    pass
            editor.terminate() if pid == editor.pid else None
            try:
                editor.wait(120)
            except subprocess.TimeoutExpired:
                editor.kill()
        if display:
            display.terminate()
            display.wait()
        if not os.environ.get("KEEP_WORK"):
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"work {work}")


if __name__ == "__main__":
    main()
