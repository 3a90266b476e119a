#!/usr/bin/env bash
# A burst through the agent link, as agents at once send it: the built editor
# under a virtual display with a 12 s phone recording open; each of ROUNDS
# rounds (default 3) sends 100 "edit_title add" requests on 100 connections
# released together, then 100 "status" the same way. Prints each round's
# answers by code (and any connect error), then the window's revision, which
# counts the titles taken.
#   bench/agent_link_burst.sh
# BUILD_DIR names the build (default build/). EDITOR_CPUS the editor's cores
# (default 12,13), PROBE_CPUS those of the display and the senders (default
# 14). BUSY busy loops on the editor's cores (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
editor="$BUILD_DIR/bin/Trevanta"
writer="$BUILD_DIR/bench/window_take_writer"
editor_cpus=${EDITOR_CPUS:-12,13}
probe_cpus=${PROBE_CPUS:-14}
for f in "$editor" "$writer"; do
  [ -x "$f" ] || { echo "Build $f first (scripts/build)." >&2; exit 2; }
done
rig_name=agent-link-burst
. bench/display_rig.sh
export KESTRUNE_AGENT_SOCKET="$work/agent.sock"
"$writer" "$work/take.mp4" 360 640 30 360 2>/dev/null
taskset -c "$editor_cpus" "$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
busy=${BUSY:-$(echo "$editor_cpus" | tr ',' '\n' | wc -l)}
for _ in $(seq "$busy"); do
  taskset -c "$editor_cpus" sh -c 'while :; do :; done' &
  pids+=($!)
done
for _ in $(seq 100); do [ -S "$KESTRUNE_AGENT_SOCKET" ] && break; sleep 0.3; done

cat >"$work/burst.py" <<'PY'
import collections, json, os, socket, sys, threading

path = os.environ["KESTRUNE_AGENT_SOCKET"]

def call(op, args):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(120)
    try:
        s.connect(path)
    except OSError as e:
        return {"connect_error": e.strerror}
    with s:
        s.sendall((json.dumps({"op": op, "args": args, "agent": "burst"}) + "\n").encode())
        buf = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                return {"closed": True}
            buf += chunk
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                reply = json.loads(line)
                if "ok" in reply:
                    return reply

def burst(n, op, args_of):
    gate = threading.Barrier(n)
    out = [None] * n
    def one(i):
        gate.wait()
        out[i] = call(op, args_of(i))
    threads = [threading.Thread(target=one, args=(i,)) for i in range(n)]
    for t in threads: t.start()
    for t in threads: t.join()
    tally = collections.Counter()
    for r in out:
        if "connect_error" in r: tally["connect error: " + r["connect_error"]] += 1
        elif r.get("ok"): tally["ok"] += 1
        else: tally[str(r.get("code"))] += 1
    return ", ".join(f"{k} {v}" for k, v in sorted(tally.items()))

if sys.argv[1] == "call":
    print(json.dumps(call(sys.argv[2], json.loads(sys.argv[3]))))
else:
    r = sys.argv[2]
    print(f"round {r} edit_title_add x100: " + burst(100, "edit_title", lambda i: {"op": "add", "text": f"Burst {r}.{i}", "time": 1, "duration": 2}))
    print(f"round {r} status x100: " + burst(100, "status", lambda i: {}))
PY
send() { taskset -c "$probe_cpus" python3 "$work/burst.py" "$@"; }
send call open "{\"path\":\"$work/take.mp4\"}" >/dev/null
# Edits wait for the first pass: a title added and undone once it is taken.
for _ in $(seq 60); do
  send call edit_title '{"op":"add","text":"Ready","time":1,"duration":2}' | grep -q '"ok": true' && break
  sleep 3
done
send call undo '{"steps":1}' >/dev/null
for round in $(seq "${ROUNDS:-3}"); do send burst "$round"; done
send call status '{}' | grep -o '"revision": [0-9]*' | sed 's/^/window /'
echo "== load"
uptime
