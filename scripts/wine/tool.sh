#!/usr/bin/env bash
# Runs a Windows console tool of the build under Wine (no display needed), e.g. the
# default-project generator. Its output goes through a log file, so Wine's background
# processes never hold the build's output pipe open.
# Usage: tool.sh <state folder> <program.exe> [arguments...]
set -euo pipefail
state=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$state"
WINE_NO_DISPLAY=1 "$here/setup.sh" "$state" >/dev/null
. "$here/env.sh" "$state"
log=$(mktemp "$state/tool.XXXXXX.log")
status=0
"${wine_start[@]}" wine "$@" >"$log" 2>&1 </dev/null || status=$?
cat "$log"
rm -f "$log"
exit $status
