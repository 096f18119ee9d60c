#!/usr/bin/env bash
# Runs one Windows program under the run's Wine environment, in the current folder.
# Usage: run.sh <state folder> <program.exe> [arguments...]
#
# The program writes its output into a file that a follower copies to this script's
# output, and the follower ends with the program. The output never reaches Wine's own
# processes: the desktop process (explorer.exe), started by the first program that makes
# a window after the desktop closed, takes that program's error output and keeps it as
# long as any other program uses the desktop. Were that our caller's pipe, the caller
# (ctest) would wait for it long after the program ended, up to the test's time limit.
set -euo pipefail
state=$1
shift
. "$(dirname "$0")/env.sh" "$state"
output=$(mktemp "$state/output.XXXXXX")
exec 3>"$output"
rm -f "$output"
# The program keeps this script's process id (exec below), so the caller still waits for
# it, ends it and reads its exit status; the follower ends once it has ended.
tail -q -s 0.1 -n +1 --pid=$$ -f /dev/fd/3 &
exec "${wine_start[@]}" wine "$@" >&3 2>&3 3>&-
