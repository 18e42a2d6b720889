#!/usr/bin/env bash
# The headless runner is a program without SDL: a script that draws no picture
# loads none of it, the first picture loads the drawing module, and without the
# module only the pictures fail, saying why; so do they without SDL_image or
# SDL_ttf, which no program links. `tidewell --headless` hands over to it.
set -euo pipefail
app=$1
runner=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
options=(--now 2026-12-26T09:30:00 --seed 1)

if ldd "$runner" | grep -i sdl; then
  echo "$runner links SDL" >&2
  exit 1
fi
if ldd "$app" | grep -i 'sdl2_\(image\|ttf\)'; then
  echo "$app links the libraries it opens while it runs" >&2
  exit 1
fi

# The libraries each run loads, as the dynamic loader reports them.
loaded() {
  grep -o 'file=[^ ]*' "$1" | sort -u
}

echo "echo plain" | LD_DEBUG=files LD_DEBUG_OUTPUT="$folder/plain" "$runner" --data-dir "$folder/a" "${options[@]}" >/dev/null
if loaded "$folder"/plain.* | grep -i sdl; then
  echo "a script without pictures loaded SDL" >&2
  exit 1
fi

echo "screenshot $folder/shot.png" |
  LD_DEBUG=files LD_DEBUG_OUTPUT="$folder/picture" "$runner" --data-dir "$folder/b" "${options[@]}" >/dev/null
loaded "$folder"/picture.* | grep -q 'tidewell-drawing'
[[ $(head -c 8 "$folder/shot.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]]

# The same program in a folder without the module beside it.
alone=$(mktemp -d -p "$(dirname "$runner")")
trap 'rm -rf "$folder" "$alone"' EXIT
ln "$runner" "$alone/" 2>/dev/null || cp "$runner" "$alone/"
lonely=$alone/$(basename "$runner")
[[ $(echo "echo still runs" | "$lonely" --data-dir "$folder/c" "${options[@]}") == "still runs" ]]
if errors=$(echo "screenshot $folder/none.png" | "$lonely" --data-dir "$folder/d" "${options[@]}" 2>&1 >/dev/null); then
  echo "a screenshot without the drawing module succeeded" >&2
  exit 1
fi
expected="screenshot $folder/none.png: no screenshot: pictures need the drawing module: cannot load $alone/tidewell-drawing.so:"
if [[ $errors != *"$expected"* || -e $folder/none.png ]]; then
  printf 'expected: %s...\ngot:      %s\n' "$expected" "$errors" >&2
  exit 1
fi

# A library that is not one in the place of SDL_image or SDL_ttf.
broken=$(mktemp -d)
trap 'rm -rf "$folder" "$alone" "$broken"' EXIT
for library in "SDL_image libSDL2_image-2.0.so.0" "SDL_ttf libSDL2_ttf-2.0.so.0"; do
  read -r name file <<<"$library"
  rm -f "$broken"/*
  echo "not a library" >"$broken/$file"
  if errors=$(echo "screenshot $folder/none.png" |
    LD_LIBRARY_PATH=$broken "$runner" --data-dir "$folder/f" "${options[@]}" 2>&1 >/dev/null); then
    echo "a screenshot without $name succeeded" >&2
    exit 1
  fi
  expected="screenshot $folder/none.png: no screenshot: drawing needs $name (Debian package"
  if [[ $errors != *"$expected"*"cannot load $file:"* || -e $folder/none.png ]]; then
    printf 'expected: %s...cannot load %s:...\ngot:      %s\n' "$expected" "$file" "$errors" >&2
    exit 1
  fi
done

# `tidewell --headless` is the runner, whatever it is asked.
diff <("$app" --headless --help) <("$runner" --help)
[[ $(echo "echo handed over" | "$app" --headless --data-dir "$folder/e" "${options[@]}") == "handed over" ]]
status=0
"$app" --headless --open-link https://tidewell.app/x 2>/dev/null || status=$?
[[ $status == 2 ]]
