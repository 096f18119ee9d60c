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
(cd "$root/build/windows" && ctest --output-on-failure -j "$jobs") || status=1
echo "== Host tests (sanitizers)"
(cd "$root/build/host" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
