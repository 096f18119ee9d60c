#!/usr/bin/env bash
# Builds the benchmarks without sanitizers (build/bench) and runs them, printing each
# timing and the ratios the benchmarks are about.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_SANITIZE=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/host-clang.cmake" >/dev/null
cmake --build "$dir" >/dev/null
mkdir -p "$dir/runs"
cd "$dir/runs"

ratio() {  # ratio <json> <numerator benchmark> <denominator benchmark> <label>
  python3 - "$@" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
t = {b["name"]: b["real_time"] for b in data["benchmarks"]}
print(f"  {sys.argv[4]}: {t[sys.argv[2]] / t[sys.argv[3]]:.2f}x")
PY
}

for bench in $(find "$dir/bench" -type f -perm -u+x -name 'bench_*' | sort); do
  name=$(basename "$bench")
  echo "== $name"
  "$bench" --benchmark_out="$name.json" --benchmark_out_format=json
  case "$name" in
    bench_record_list)
      ratio "$name.json" BM_RecordListWrite BM_RawWrite "record list write / raw write"
      ratio "$name.json" BM_RecordListRead BM_RawRead "record list read / raw read" ;;
    bench_stage)
      ratio "$name.json" BM_StageSave BM_StageRawWrite "stage save / raw write"
      ratio "$name.json" BM_StageLoad BM_StageRawRead "stage load / raw read" ;;
  esac
done

# Timing programs of the Windows build, run under Wine on a private X display in the
# program folder.
"$root/scripts/build.sh" windows >/dev/null
win="$root/build/windows"
state="$win/wine"
mkdir -p "$state"
"$root/scripts/wine/setup.sh" "$state" >/dev/null
trap '"$root/scripts/wine/teardown.sh" "$state"' EXIT
for timing in draw_frame_timing controls_list_timing; do
  exe=$(find "$win/tests" -name "$timing.exe" | head -n 1)
  [ -n "$exe" ] || continue
  echo "== $timing"
  (cd "$win/program" && "$root/scripts/wine/run.sh" "$state" "$exe" </dev/null 2>&1) | grep -v "^ALSA lib"
done
