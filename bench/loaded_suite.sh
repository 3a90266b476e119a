#!/usr/bin/env bash
# The test suite on a busy machine, as a user's is while it compiles or
# renders beside the editor: one busy process per core (BUSY sets how many)
# runs beside scripts/test for the whole run, and each is stopped by its id
# when the suite ends, fails or is interrupted. Prints the run's wall time
# and the load the machine was under.
#   bench/loaded_suite.sh [arguments for scripts/test, e.g. -L unit or -R Bake]
# TESTER runs another command instead of scripts/test (ctest in a build
# folder, say), with the same arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
busy=${BUSY:-$(nproc)}
tester=${TESTER:-scripts/test}

pids=()
stop_busy() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap stop_busy EXIT
trap 'stop_busy; exit 130' INT TERM

for _ in $(seq "$busy"); do
  # A shell spinning on nothing: a core taken whole, and ended by its id alone.
  sh -c 'while :; do :; done' &
  pids+=("$!")
done
echo "loaded_suite: ${#pids[@]} busy processes beside the suite (ids ${pids[*]})"

started=$(date +%s)
status=0
$tester "$@" || status=$?
took=$(($(date +%s) - started))
read -r load1 load5 load15 _ < /proc/loadavg
stop_busy
echo "loaded_suite: status $status, wall time $((took / 60)):$(printf '%02d' $((took % 60))), load average $load1 $load5 $load15 on $(nproc) cores"
exit $status
