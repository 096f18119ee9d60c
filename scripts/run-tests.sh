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
own_runs=$(cd "$root/build/windows" && ctest -N | grep -c '_wine_setup$' || true)
(cd "$root/build/windows" && ctest --output-on-failure -j "$((jobs + own_runs))") || status=1
echo "== Host tests (sanitizers)"
(cd "$root/build/host" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
