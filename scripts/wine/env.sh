# Sourced by the Wine scripts: the environment every Wine run of ours uses.
# $1 is the state folder (inside a build folder) that holds the prefix, the private
# home with its ALSA configuration and the number of the private X display.
wine_state=$(cd "$1" && pwd)
export WINEPREFIX="$wine_state/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export HOME="$wine_state/home"
export XDG_RUNTIME_DIR="$wine_state/home/run"
if [ -z "${WINE_USE_DESKTOP:-}" ] && [ -s "$wine_state/display" ]; then
  export DISPLAY=":$(head -n 1 "$wine_state/display")"
fi
