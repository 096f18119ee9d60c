#!/usr/bin/env bash
# Installs what is missing, builds the Windows and host builds, and runs every test:
# the Windows test programs under Wine (private Xvfb, null audio device) and the host
# tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KORVANE_TEST_JOBS:-2}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" all

status=0
echo "== Windows tests (under Wine)"
# The long end-to-end programs, each with a Wine run of its own, mostly wait for the
# game's frames: they run beside the other tests rather than in their place.
# The editor's two end-to-end programs take turns (a resource lock): one lane. The
# programs that draw full screen take turns on a run of their own within the other lanes.
tests=$(cd "$root/build/windows" && ctest -N)
own_runs=$(grep -v 'full_screen_wine_setup$' <<<"$tests" | grep -c '_wine_setup$' || true)
editor_runs=$(grep -cE 'e2e_editor(_whole)?_test_wine_setup$' <<<"$tests" || true)
if [ "$editor_runs" -gt 1 ]; then own_runs=$((own_runs - editor_runs + 1)); fi
(cd "$root/build/windows" && ctest --output-on-failure -j "$((jobs + own_runs))") || status=1
echo "== Host tests (sanitizers)"
(cd "$root/build/host" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
