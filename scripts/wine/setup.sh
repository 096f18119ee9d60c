#!/usr/bin/env bash
# Prepares one Wine test run: a private Xvfb, the Wine prefix inside the build folder
# (created once, with the Japanese font replacements and no crash dialog), a private home
# whose ALSA default device is the null device, and one persistent Wine server.
# Usage: setup.sh <state folder> [state folder whose prefix is copied]
# A run of its own for one test program starts from a copy of the shared run's prefix.
# With WINE_NO_DISPLAY=1 only the prefix and the home are made (for build-time tools).
set -Eeuo pipefail
state=$1
# A failed step says which it was, with the end of the Wine logs it wrote to.
trap 'rc=$?; echo "setup.sh: \"$BASH_COMMAND\" failed ($rc) on line $LINENO" >&2
  for log in "$state/wineboot.log" "$state/wineserver.log"; do
    [ -s "$log" ] && { echo "-- end of $log:" >&2; tail -n 30 "$log" >&2; }
  done
  exit $rc' ERR
mkdir -p "$state/home/run"
chmod 700 "$state/home/run"
cat > "$state/home/.asoundrc" <<'ASOUND'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ASOUND

# A private X display, unless the caller asked for the desktop's or for none.
if [ -z "${WINE_USE_DESKTOP:-}" ] && [ -z "${WINE_NO_DISPLAY:-}" ]; then
  if ! { [ -s "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; }; then
    rm -f "$state/display"
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
      3>"$state/display" >"$state/xvfb.log" 2>&1 </dev/null &
    echo $! > "$state/xvfb.pid"
    for _ in $(seq 1 100); do
      [ -s "$state/display" ] && break
      sleep 0.1
    done
    if [ ! -s "$state/display" ]; then
      echo "Xvfb did not start:" >&2
      cat "$state/xvfb.log" >&2
      exit 1
    fi
  fi
fi

# shellcheck source=env.sh
. "$(dirname "$0")/env.sh" "$state"
# A registry change of the prefix (reg add or reg delete), its output in the log.
reg() { "${wine_start[@]}" wine reg "$@" /f >>"$state/wineboot.log" 2>&1 </dev/null; }

if [ ! -f "$WINEPREFIX/.ready" ] && [ -n "${2:-}" ] && [ -f "$2/prefix/.ready" ]; then
  echo "Copying the Wine prefix of $2 to $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  cp -a "$2/prefix" "$WINEPREFIX"
  # Settings made while the other run's server was up may not be on disk yet.
  rm -f "$WINEPREFIX/.unmanaged" "$WINEPREFIX/.csmt-off"
fi
if [ ! -f "$WINEPREFIX/.ready" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  "${wine_start[@]}" wineboot -i >"$state/wineboot.log" 2>&1 </dev/null
  wineserver -w
  reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d 'IPAGothic'
  reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic'
  reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ 明朝' /d 'IPAMincho'
  reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐ明朝' /d 'IPAPMincho'
  reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi

# Wine's Direct3D runs its command stream on a thread of its own that spins between
# frames, which takes a whole core from the program and the tests beside it; the tests'
# prefix runs Direct3D on the program's own threads.
if [ ! -f "$WINEPREFIX/.csmt-off" ]; then
  reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0
  touch "$WINEPREFIX/.csmt-off"
fi

[ -n "${WINE_NO_DISPLAY:-}" ] && exit 0

# One server for the whole run, so each program does not pay its start-up.
# (an already running server of this prefix is kept)
wineserver -p >"$state/wineserver.log" 2>&1 </dev/null || true

# Under the private Xvfb there is no window manager: Wine is told that its windows are
# unmanaged, so that it does not wait (2 s each time) for a window manager to withdraw a
# hidden window. A run on the desktop's display keeps the window manager's decorations.
if [ -z "${WINE_USE_DESKTOP:-}" ]; then
  if [ ! -f "$WINEPREFIX/.unmanaged" ]; then
    reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
    touch "$WINEPREFIX/.unmanaged"
  fi
elif [ -f "$WINEPREFIX/.unmanaged" ]; then
  reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed
  rm -f "$WINEPREFIX/.unmanaged"
fi

# Start Wine's own services now, with their output in a file: started by the first test
# program instead, they would inherit its output pipe and keep the test from ending.
"${wine_start[@]}" wine cmd.exe /c exit 0 >>"$state/wineserver.log" 2>&1 </dev/null
