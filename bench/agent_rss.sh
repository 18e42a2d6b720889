#!/bin/sh
# Memory of the reminder agent while it waits for a reminder: VmRSS and
# VmHWM from /proc/<pid>/status, on a profile that has a reminder scheduled.
# Run by hand:
#   bench/agent_rss.sh [BUILD_DIR] [AGENT_COMMAND...]
# BUILD_DIR defaults to build/bench; the agent command defaults to its
# tidewell-reminder-agent (e.g. `bench/agent_rss.sh build/bench tidewell --reminder-agent`).
set -eu
build=${1:-build/bench}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- tidewell-reminder-agent
program=$1
shift
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
chmod 700 "$profile"
# Leaving the app schedules its "misses you" reminders, days ahead.
printf 'pause\n' | "$build/tidewell" --headless --data-dir "$profile" --now 2026-12-26T09:30:00 >/dev/null
"$build/$program" "$@" --data-dir "$profile" &
agent=$!
sleep "${SETTLE:-1}"
if ! kill -0 "$agent" 2>/dev/null; then
  echo "the agent ended before it could be measured" >&2
  exit 1
fi
grep -E '^(VmRSS|VmHWM):' "/proc/$agent/status" | awk -v p="$program $*" '{ printf "%s %s %s %s\n", p, $1, $2, $3 }'
kill "$agent"
wait "$agent" 2>/dev/null || true
