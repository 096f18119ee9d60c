#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs a program on the default project
# under Wine (on the desktop's display when there is one).
# Usage: run-programs.sh [game|editor]   (the game by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-game}" in
  game) exe=Game.exe shot=title ;;
  editor) exe=Editor.exe shot=editor ;;
  *) echo "usage: $0 [game|editor]" >&2; exit 2 ;;
esac

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" windows

program="$root/build/windows/program"
echo "The program folder $program holds:"
(cd "$program" && find . -maxdepth 2 -not -name '.*' | sed 's|^\./|  |' | sort)
if [ ! -f "$program/$exe" ]; then
  echo "$exe was not built" >&2
  exit 1
fi

# The program runs in its program folder (the game windowed): on the desktop's display
# when there is one, else on the private Xvfb of the build, where a screenshot is saved
# (the editor then starts on data\ made from default\, which its first start on a desktop
# offers to make).
state="$root/build/windows/wine"
if [ ! -f "$program/System.ini" ]; then
  printf 'Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n' > "$program/System.ini"
fi
if [ -n "${DISPLAY:-}" ]; then
  WINE_USE_DESKTOP=1 "$root/scripts/wine/setup.sh" "$state"
  cd "$program" && WINE_USE_DESKTOP=1 "$root/scripts/wine/run.sh" "$state" "$exe"
else
  if [ "$exe" = Editor.exe ] && [ ! -d "$program/data" ]; then
    cp -r "$program/default" "$program/data"
  fi
  "$root/scripts/wine/setup.sh" "$state"
  . "$root/scripts/wine/env.sh" "$state"
  cd "$program"
  "${wine_start[@]}" wine "$exe" >/dev/null 2>&1 </dev/null &
  started=$!
  sleep 15
  import -window root "$root/build/windows/$shot.png" &&
    echo "The screen: $root/build/windows/$shot.png"
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  "$root/scripts/wine/teardown.sh" "$state"
fi
