#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the programs on the default
# project under Wine (on the desktop's display when there is one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" windows

program="$root/build/windows/program"
echo "The program folder $program holds:"
(cd "$program" && find . -maxdepth 2 -not -name '.*' | sed 's|^\./|  |' | sort)
if [ ! -f "$program/Game.exe" ]; then
  echo "Game.exe was not built" >&2
  exit 1
fi

# The game runs windowed in its program folder: on the desktop's display when there is
# one, else on the private Xvfb of the build, where a screenshot of the title is saved.
state="$root/build/windows/wine"
if [ ! -f "$program/System.ini" ]; then
  printf 'Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n' > "$program/System.ini"
fi
if [ -n "${DISPLAY:-}" ]; then
  WINE_USE_DESKTOP=1 "$root/scripts/wine/setup.sh" "$state"
  cd "$program" && WINE_USE_DESKTOP=1 "$root/scripts/wine/run.sh" "$state" Game.exe
else
  "$root/scripts/wine/setup.sh" "$state"
  . "$root/scripts/wine/env.sh" "$state"
  cd "$program"
  wine Game.exe >/dev/null 2>&1 </dev/null &
  game=$!
  sleep 15
  import -window root "$root/build/windows/title.png" && echo "The title: $root/build/windows/title.png"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  "$root/scripts/wine/teardown.sh" "$state"
fi
