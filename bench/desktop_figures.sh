#!/usr/bin/env bash
# The desktop app's start-up, idle and memory figures under a virtual X server,
# each beside its reference measured in the same run:
#   - first frame: launch to the first frame shown, against bench/bare_window
#     (SDL's video, a window and a renderer, one cleared frame);
#   - idle CPU: percent of one core used on the main screen when left alone;
#   - RSS: resident memory on the main screen, against the bare window's.
# The app runs on the heavy saved game (bench/heavy_profile), once with the
# accelerated renderer SDL picks and once with its software renderer. Where the
# accelerated renderer is only a software rasteriser (Mesa's llvmpipe under
# Xvfb), the app draws with the software renderer in the first row too, and
# its log says so.
# Run by hand from the source folder (needs xvfb-run's Xvfb, Debian's xvfb):
#   bench/desktop_figures.sh [BUILD_DIR] [IDLE_SECONDS] [LAUNCHES]
# BUILD_DIR defaults to build/bench (cmake --preset bench && cmake --build --preset bench).
set -euo pipefail
build=${1:-build/bench}
span=${2:-10}
launches=${3:-5}
settle=${SETTLE:-6}  # seconds past the splash screen and the start-up animations
# Seconds the X server is left alone before each launch: SDL's video start-up
# takes twice as long (some 20 ms more) in a program launched just after
# another one's window has closed, so every launch gets the same pause.
pause=${PAUSE:-0.3}
app=$(realpath "$build/tidewell")
agent_program=$(dirname "$app")/tidewell-reminder-agent  # as the app starts its reminder agent
bare=$build/bench/bare_window
work=$(mktemp -d)
server=
cleanup() {
  [[ -z $server ]] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One X server for every launch, so its own start-up is no program's.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
until [[ -s $work/display ]]; do sleep 0.05; done
export DISPLAY=:$(<"$work/display") SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

"$build/bench/heavy_profile" "$work/heavy"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a command in the background until `line` shows in `file`; leaves the
# milliseconds from launch in $elapsed and the process's id in $started.
started=
elapsed=
launch_until() {
  local file=$1 line=$2
  shift 2
  sleep "$pause"
  local begin=$EPOCHREALTIME
  "$@" >"$work/stdout" 2>/dev/null &
  started=$!
  until grep -qF "$line" "$file" 2>/dev/null; do
    kill -0 "$started" 2>/dev/null || { echo "$1 ended before its first frame" >&2; exit 1; }
    sleep 0.001
  done
  local end=$EPOCHREALTIME
  elapsed=$(awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.1f", (e - b) * 1000 }')
}

# Ends the app by its id, and the profile's reminder agent that closing it
# starts (the heavy saved game has reminders), by its id too.
end_app() {
  kill "$1"
  wait "$1" 2>/dev/null || true
  local agent=
  for ((tries = 0; tries < 40 && ${#agent} == 0; ++tries)); do
    sleep 0.05
    agent=$(pgrep -n -x -f "$agent_program --data-dir $work/heavy" || true)
  done
  [[ -z $agent ]] || kill "$agent"
}

end_bare() {
  kill "$1"
  wait "$1" 2>/dev/null || true
}

measure() {
  local renderer=$1
  local bare_ms=() app_ms=()
  for ((i = 0; i < launches; ++i)); do
    rm -f "$work/stdout" "$work/heavy/log.txt"
    launch_until "$work/stdout" "first frame" "$bare"
    bare_ms+=("$elapsed")
    end_bare "$started"
    launch_until "$work/heavy/log.txt" "First frame shown" "$app" --data-dir "$work/heavy"
    app_ms+=("$elapsed")
    end_app "$started"
  done
  local bare_first app_first
  bare_first=$(printf '%s\n' "${bare_ms[@]}" | median)
  app_first=$(printf '%s\n' "${app_ms[@]}" | median)

  rm -f "$work/stdout"
  launch_until "$work/stdout" "first frame" "$bare"
  local bare_pid=$started
  sleep 1
  local bare_rss
  bare_rss=$(rss_kib "$bare_pid")
  end_bare "$bare_pid"

  "$app" --data-dir "$work/heavy" >/dev/null 2>&1 &
  local app_pid=$!
  sleep "$settle"
  local before after app_rss
  before=$(ticks "$app_pid")
  sleep "$span"
  after=$(ticks "$app_pid")
  app_rss=$(rss_kib "$app_pid")
  end_app "$app_pid"

  awk -v r="$renderer" -v bf="$bare_first" -v af="$app_first" -v n="$launches" -v t=$((after - before)) \
    -v hz="$(getconf CLK_TCK)" -v s="$span" -v br="$bare_rss" -v ar="$app_rss" 'BEGIN {
      printf "%s renderer:\n", r
      printf "  first frame  %7.1f ms   bare window %7.1f ms   ratio %.2f  (median of %d launches)\n", af, bf, af / bf, n
      printf "  idle CPU     %7.2f %% of one core over %d s\n", 100 * t / hz / s, s
      printf "  RSS          %7.1f MB   bare window %7.1f MB   ratio %.2f\n", ar / 1024, br / 1024, ar / br
    }'
}

SDL_RENDER_DRIVER= measure accelerated
SDL_RENDER_DRIVER=software measure software
