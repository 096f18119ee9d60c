#!/usr/bin/env bash
# Records the committed replays again: builds the replay player's test program and the
# program folder (build/windows), plays the default script on the test's own stage and,
# when the program folder has it, on the default stage "W1-1", and writes each replay with
# its per-frame trace to tests/game/shell/replays/. Review the changed files like any other
# fixture before committing them.
# Usage: scripts/record-replays.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
build="$root/build/windows"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  >/dev/null
cmake --build "$build" --target replay_player_test default_project >/dev/null
replays="$root/tests/game/shell/replays"
mkdir -p "$replays"

state="$build/wine"
"$root/scripts/wine/setup.sh" "$state" >/dev/null
trap '"$root/scripts/wine/teardown.sh" "$state"' EXIT
run="$build/testruns/replay_player_test"
mkdir -p "$run"
(cd "$run" && KORVANE_RECORD_REPLAYS="$replays" "$root/scripts/wine/run.sh" "$state" \
   "$build/tests/game/shell/replay_player_test.exe" \
   --gtest_filter='ReplayPlayerTest.CommittedReplaysMatchTheirTraces')
ls -l "$replays"
