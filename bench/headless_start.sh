#!/bin/sh
# Start-up cost of the headless runner, for `--help` (the program's start
# alone) and for a one-line script on a profile made beforehand (the app's
# start too): CPU time and wall time (means of RUNS runs, `perf stat`) and peak
# RSS (`/usr/bin/time`), for the runner itself, for `tidewell --headless`
# (which hands over to it), and for a reference runner command if one is given
# (e.g. an older build's `tidewell --headless`), all in the same run. By hand:
#   bench/headless_start.sh [BUILD_DIR] [RUNS] [REFERENCE_COMMAND...]
# BUILD_DIR defaults to build/bench, RUNS to 20; needs perf and /usr/bin/time.
set -eu
build=${1:-build/bench}
runs=${2:-20}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
echo "echo started" >"$folder/script.tw"

# measure NAME COMMAND...: the program's start alone, then with the app's.
measure() {
  name=$1
  shift
  profile=$folder/profile-$(printf '%s' "$name" | cksum | cut -d' ' -f1)
  run "$name --help" "$@" --help
  "$@" --data-dir "$profile" --now 2026-12-26T09:30:00 --seed 1 --script "$folder/script.tw" >/dev/null
  run "$name, one-line script" "$@" --data-dir "$profile" --now 2026-12-26T09:30:00 --seed 1 --script "$folder/script.tw"
}

# run LABEL COMMAND...: prints LABEL, CPU ms, wall ms, peak RSS KiB.
run() {
  label=$1
  shift
  perf stat -r "$runs" -o "$folder/stat" "$@" >/dev/null
  cpu=$(awk '/task-clock/ { print $1 }' "$folder/stat")
  wall=$(awk '/seconds time elapsed/ { printf "%.1f", $1 * 1000 }' "$folder/stat")
  rss=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
  printf '%-48s cpu %8s ms   wall %8s ms   peak RSS %7s KiB\n' "$label" "$cpu" "$wall" "$rss"
}

uptime
measure "tidewell-headless" "$build/tidewell-headless"
measure "tidewell --headless" "$build/tidewell" --headless
if [ $# -gt 0 ]; then
  measure "$*" "$@"
fi
