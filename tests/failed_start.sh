#!/usr/bin/env bash
# A saved game that cannot be loaded is a failed start of the headless runner,
# with the reason and the file; the file stays as it was.
set -euo pipefail
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
profile=$folder/default
mkdir -p "$profile/preferences.sqlite"
if errors=$(echo "echo started" | "$program" --headless --data-dir "$profile" 2>&1 >/dev/null); then
  echo "the run started on a folder in place of the save file" >&2
  exit 1
fi
expected="launch: the saved game cannot be loaded: a folder stands where the save file should be ($profile/preferences.sqlite)"
if [[ $errors != "$expected" ]]; then
  printf 'expected: %s\ngot:      %s\n' "$expected" "$errors" >&2
  exit 1
fi
[[ -d $profile/preferences.sqlite && -z $(ls -A "$profile/preferences.sqlite") ]]

# A profile folder that others may write to is refused before anything is opened in it.
rmdir "$profile/preferences.sqlite"
chmod 0777 "$profile"
before=$(ls -l --time-style=full-iso "$profile")
if errors=$(echo "echo started" | "$program" --headless --data-dir "$profile" 2>&1 >/dev/null); then
  echo "the run started in a folder open to others" >&2
  exit 1
fi
[[ $errors == *"may be written to by other users"* ]]
[[ $(ls -l --time-style=full-iso "$profile") == "$before" && ! -e $profile/preferences.sqlite ]]
