#!/usr/bin/env bash
# Runs one headless runner script in a fresh profile. A script's "# options:"
# line gives the runner its launch options (e.g. --now, --culture, --seed).
set -euo pipefail
program=$1
script=$2
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
options=$(sed -n 's/^# options: *//p' "$script" | head -n 1)
expected=${script%.tw}.out
if [[ -f $expected ]]; then
  # shellcheck disable=SC2086
  diff -u "$expected" <("$program" --headless --data-dir "$profile/default" $options --script "$script")
else
  # shellcheck disable=SC2086
  "$program" --headless --data-dir "$profile/default" $options --script "$script" >/dev/null
fi
