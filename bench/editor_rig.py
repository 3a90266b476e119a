"""What the benchmarks that measure the built editor from outside share.

An editor of its own (a home, settings, presets and agent socket in a
scratch folder, the software renderer), a virtual display when a window must
take key presses, its memory read from /proc/PID/status and agent link
requests sent as the agent server sends them.

BUILD_DIR names the build (default build/), EDITOR_BIN another editor.
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, os.environ.get("BUILD_DIR", "build"))
EDITOR = os.environ.get("EDITOR_BIN", os.path.join(BUILD, "bin", "Trevanta"))
SERVER = os.path.join(BUILD, "bin", "trevanta-mcp")
WRITER = os.path.join(BUILD, "bench", "window_take_writer")
PROBE = os.path.join(BUILD, "bench", "x11_window_probe")


def editor_env(work, cpus):
    """The environment of an editor kept to `work`, offscreen, on the software renderer."""
    env = dict(os.environ)
    env.update({
        "HOME": f"{work}/home", "XDG_CONFIG_HOME": f"{work}/config", "XDG_DATA_HOME": f"{work}/share",
        "XDG_RUNTIME_DIR": f"{work}/run", "TMPDIR": work, "NIMBALO_PRESETS_FILE": f"{work}/presets.json",
        "NIMBALO_RECOVERY_FILE": f"{work}/recovery.json", "KESTRUNE_AGENT_SOCKET": f"{work}/agent.sock",
        "QT_QPA_PLATFORM": "offscreen", "KESTRUNE_GPU": env.get("KESTRUNE_GPU", "software"),
    })
    for d in ("home", "config", "share", "run"):
        os.makedirs(f"{work}/{d}", mode=0o700)
    return env


def outside_rig(prefix, *needed):
    """Checks that `needed` are built, then gives a scratch folder, the editor's cores (EDITOR_CPUS,
    default 12,13), the client's (PROBE_CPUS, default 14: this process moves there) and the editor's
    environment."""
    for f in needed:
        if not os.access(f, os.X_OK):
            sys.exit(f"Build {f} first (scripts/build).")
    work = tempfile.mkdtemp(prefix=prefix)
    cpus = os.environ.get("EDITOR_CPUS", "12,13")
    probe_cpus = os.environ.get("PROBE_CPUS", "14")
    env = editor_env(work, cpus)
    os.sched_setaffinity(0, {int(c) for c in probe_cpus.split(",")})
    return work, cpus, probe_cpus, env


def start_display(env, cpus):
    """Moves `env` from offscreen to a virtual display of its own; returns the display's process."""
    env.pop("QT_QPA_PLATFORM", None)
    env["DISPLAY"] = f":{200 + os.getpid() % 700}"
    display = subprocess.Popen(["taskset", "-c", cpus, "Xvfb", env["DISPLAY"], "-screen", "0", "1920x1200x24",
                                "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.1)
    return display


def start_with_take(editor_bin, work, env, cpus, frames):
    """Writes a 590x1280 30 fps recording of `frames` frames and starts the editor beside it, on `cpus`."""
    take = f"{work}/take.mp4"
    subprocess.run([WRITER, take, "590", "1280", "30", str(frames)], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    editor = subprocess.Popen(["taskset", "-c", cpus, editor_bin], env=env, stdout=open(f"{work}/editor.log", "w"),
                              stderr=subprocess.STDOUT)
    return take, editor


def status(pid):
    """Resident, anonymous, file and shared megabytes, peak resident, threads."""
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    mb = lambda k: int(fields.get(k, "0 kB").split()[0]) / 1024.0
    return {
        "rss": mb("VmRSS"),
        "anon": mb("RssAnon"),
        "file": mb("RssFile"),
        "shmem": mb("RssShmem"),
        "hwm": mb("VmHWM"),
        "threads": int(fields.get("Threads", "0")),
    }


def call(path, op, args, limit=300):
    """One request line and its reply line on the agent link, on a connection of their own."""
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


def wait_for_link(path):
    """Returns once the editor's link answers a status request."""
    for _ in range(300):
        try:
            call(path, "status", {})
            return
        except (OSError, ValueError, RuntimeError):
            time.sleep(0.2)


def stop(*processes):
    for p in processes:
        if p and p.poll() is None:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
