#!/bin/sh
# CPU used by the desktop app left idle on the main screen, under a virtual X
# server with SDL's software renderer: percent of one core over a span, read
# from the process's user and system time. Run by hand:
#   bench/idle_cpu.sh [BINARY] [SECONDS]
# BINARY defaults to build/release/tidewell; needs xvfb-run (Debian's xvfb).
set -eu
binary=${1:-build/release/tidewell}
span=${2:-10}
settle=${SETTLE:-6}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a "$binary" --data-dir "$profile" >/dev/null 2>&1 &
runner=$!
sleep "$settle"  # past the splash screen and the start-up animations
app=$(pgrep -n -x -f "$binary --data-dir $profile")
before=$(ticks "$app")
sleep "$span"
after=$(ticks "$app")
hz=$(getconf CLK_TCK)
kill "$app"
wait "$runner" 2>/dev/null || true
# Closing starts the profile's reminder agent; it goes too.
sleep 1
agent=$(pgrep -n -x -f "$(dirname "$binary")/tidewell-reminder-agent --data-dir $profile" || true)
[ -z "$agent" ] || kill "$agent"
awk -v t=$((after - before)) -v hz="$hz" -v s="$span" 'BEGIN { printf "idle CPU: %.1f %% of one core over %d s\n", 100 * t / hz / s, s }'
