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
echo "The game and the editor are not built yet: nothing to run on the default project."
