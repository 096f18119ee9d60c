#!/usr/bin/env bash
# Runs one Windows program under the run's Wine environment, in the current folder.
# Usage: run.sh <state folder> <program.exe> [arguments...]
set -euo pipefail
state=$1
shift
. "$(dirname "$0")/env.sh" "$state"
exec wine "$@"
