#!/usr/bin/env bash
# Ends a Wine test run: stops the Wine server and the private Xvfb.
# Usage: teardown.sh <state folder>
set -uo pipefail
state=$1
[ -d "$state" ] || exit 0
. "$(dirname "$0")/env.sh" "$state"
wineserver -k 2>/dev/null
if [ -s "$state/xvfb.pid" ]; then
  kill "$(cat "$state/xvfb.pid")" 2>/dev/null
  rm -f "$state/xvfb.pid" "$state/display"
fi
exit 0
