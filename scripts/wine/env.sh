# Sourced by the Wine scripts: the environment every Wine run of ours uses.
# $1 is the state folder (inside a build folder) that holds the prefix, the private
# home with its ALSA configuration and the number of the private X display.
wine_state=$(cd "$1" && pwd)
export WINEPREFIX="$wine_state/prefix"
export WINEARCH=win64
# Wine's errors only: without them a program that Wine fails to start (a library that does
# not initialise) ends silently with a failure status. Two channels only say what this
# machine lacks (no synthesizer, no Vulkan) and are left out.
export WINEDEBUG=-all,err+all,err-winediag,err-vulkan
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps its shared user data at a fixed address (0x7ffe0000), 47 MB above its loader
# (0x7d000000). This Wine has no preloader to keep that address free, and the kernel
# starts the loader's heap anywhere within a gigabyte above the loader: now and then (about
# one start in a thousand) the heap takes the address, and the program ends at once with
# status 1 ("failed to map the shared user data"). So Wine programs start without address
# randomisation where the system allows it ("${wine_start[@]}" wine ...), and the
# processes they start keep it.
wine_start=()
if setarch -R true 2>/dev/null; then wine_start=(setarch -R); fi
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export HOME="$wine_state/home"
export XDG_RUNTIME_DIR="$wine_state/home/run"
if [ -z "${WINE_USE_DESKTOP:-}" ] && [ -s "$wine_state/display" ]; then
  export DISPLAY=":$(head -n 1 "$wine_state/display")"
fi
