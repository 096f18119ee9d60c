#!/usr/bin/env bash
# Builds the benchmarks without sanitizers (build/bench) and runs them, printing each
# timing and the ratios the benchmarks are about.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir="$root/build/bench"

# Google Benchmark's sources, of the installed library's version, from the source archive
# of the machine's own package sources (once): the packaged library is built for debugging,
# so the timing library is built here as Release with the benchmarks.
version=$(dpkg-query -W -f='${Version}' libbenchmark-dev | sed 's/-[^-]*$//')
deps="$dir/deps"
source="$deps/benchmark-$version"
if [ ! -f "$source/CMakeLists.txt" ]; then
  apt_dir="$deps/apt"
  rm -rf "$apt_dir/sources.list.d"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  # The entries apt already uses, each as a source entry: the one-line form's "deb" lines
  # become "deb-src" lines, and the deb822 stanzas take the type "deb-src", keeping their
  # addresses, suites, components and keys.
  eval "$(apt-config shell machine_list Dir::Etc::sourcelist/f machine_parts Dir::Etc::sourceparts/d)"
  { [ ! -f "${machine_list:-}" ] || cat "$machine_list"
    for list in "${machine_parts:-/nonexistent}"/*.list; do
      [ ! -f "$list" ] || cat "$list"
    done; } |
    sed -n -E 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' >"$apt_dir/sources.list"
  for stanzas in "${machine_parts:-/nonexistent}"/*.sources; do
    [ ! -f "$stanzas" ] ||
      sed -E 's/^([Tt]ypes:).*/\1 deb-src/' "$stanzas" >"$apt_dir/sources.list.d/$(basename "$stanzas")"
  done
  apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list"
               -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
               -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
  apt-get "${apt_private[@]}" update -qq
  (cd "$deps" && apt-get "${apt_private[@]}" source --download-only -qq "benchmark=$(
    dpkg-query -W -f='${Version}' libbenchmark-dev)" 2>/dev/null)
  tar -xzf "$deps/benchmark_$version.orig.tar.gz" -C "$deps"
fi

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_SANITIZE=OFF \
  -DKORVANE_BENCHMARK_SOURCE="$source" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/host-clang.cmake" >/dev/null
cmake --build "$dir" >/dev/null
mkdir -p "$dir/runs"
cd "$dir/runs"

# The ratio of two benchmarks' median times over the repetitions (a busy machine slows
# single runs unevenly), in elapsed time and in the process's CPU time (which waiting
# for a busy machine's processors does not count).
ratio() {  # ratio <json> <numerator benchmark> <denominator benchmark> <label>
  python3 - "$@" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
medians = {b["run_name"]: b for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
a, b = medians[sys.argv[2]], medians[sys.argv[3]]
print(f"  {sys.argv[4]}: {a['real_time'] / b['real_time']:.2f}x"
      f" (CPU time {a['cpu_time'] / b['cpu_time']:.2f}x)")
PY
}

for bench in $(find "$dir/bench" -type f -perm -u+x -name 'bench_*' | sort); do
  name=$(basename "$bench")
  echo "== $name"
  "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$name.json" --benchmark_out_format=json
  case "$name" in
    bench_record_list)
      ratio "$name.json" BM_RecordListRead BM_RawRead "record list read / raw read"
      ratio "$name.json" BM_RecordListWrite BM_RawWrite "record list write / raw write" ;;
    bench_stage)
      ratio "$name.json" BM_StageLoad BM_StageRawRead "stage load / raw read"
      ratio "$name.json" BM_StageSave BM_StageRawWrite "stage save / raw write" ;;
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
# Each program's output is kept in runs/ for the summary at the end, headed by the
# machine's load (the one-minute load average) when it started.
figures="$dir/runs/figures"
rm -rf "$figures"
mkdir -p "$figures"
load() { cut -d' ' -f1 /proc/loadavg; }
for timing in draw_frame_timing controls_list_timing editor_flow_timing editor_shell_timing \
    play_frame_timing play_draw_timing flow_frame_timing shot_frame_timing flow_overlay_timing; do
  exe=$(find "$win/tests" -name "$timing.exe" | head -n 1)
  [ -n "$exe" ] || continue
  echo "== $timing (load $(load))"
  { echo "load $(load)"
    (cd "$win/program" && "$root/scripts/wine/run.sh" "$state" "$exe" </dev/null 2>&1) |
      grep -v "^ALSA lib"; } | tee "$figures/$timing.txt"
done

# The frame driver's pacing on each drawing path: the game's start-up, then 600 frames of
# the title, of the default stage and of its clear's wait with the results box, each run
# in a fresh copy of the program folder with a windowed System.ini of that path.
exe=$(find "$win/tests" -name shell_pacing_timing.exe | head -n 1)
if [ -n "$exe" ]; then
  echo "== shell_pacing_timing"
  run="$win/pacing_run"
  stage=$(cd "$win/program/default/stgx" && ls -- *.stgx_690 | head -n 1)
  for direct3d in 1 0; do
    for what in title stage results; do
      rm -rf "$run"
      cp -r "$win/program" "$run"
      rm -rf "$run/data" "$run/user_data"
      cp -r "$run/default" "$run/data"
      printf 'Direct3D=%s\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n' "$direct3d" \
        >"$run/System.ini"
      args=("$what")
      if [ "$what" != title ]; then args+=("data\\stgx\\$stage"); fi
      { echo "load $(load)"
        (cd "$run" && "$root/scripts/wine/run.sh" "$state" "$exe" "${args[@]}" </dev/null 2>&1) |
          grep -v "^ALSA lib"; } | tee "$figures/pacing_${what}_$direct3d.txt"
    done
  done
  rm -rf "$run"
fi

# Editor.exe as a whole, driven from outside: its start on the default project and on a
# large one (written by the program's fixture code), the save of the large stage, the
# test play's start and the editor's peak memory, in copies of the program folder made
# in a folder of its own.
exe="$win/bench/editor/editor_program_timing.exe"
if [ -f "$exe" ]; then
  echo "== editor_program_timing (load $(load))"
  run="$win/editor_timing_run"
  rm -rf "$run"
  mkdir -p "$run"
  { echo "load $(load)"
    (cd "$run" && "$root/scripts/wine/run.sh" "$state" "$exe" </dev/null 2>&1 ||
       echo "editor_program_timing failed") | grep -v "^ALSA lib"; } |
    tee "$figures/editor_program_timing.txt"
  rm -rf "$run"
fi

# The figures against their goals, from the outputs above.
echo "== the figures against their goals"
python3 - "$figures" <<'PY'
import os, re, sys
folder = sys.argv[1]
def read(name):
    path = os.path.join(folder, name + ".txt")
    return open(path, errors="replace").read() if os.path.exists(path) else ""
def load(text):
    m = re.search(r"^load (\S+)", text, re.M)
    return m.group(1) if m else "?"
def row(what, value, goal, ratio, text):
    print(f"  {what:<62} {value:<18} goal {goal:<10} {ratio:<16} (load {load(text)})")
budget = 1000 / 60
for name, what, goal in (("play_frame_timing", "play frame, heavy stage", 10),
                         ("flow_frame_timing", "play frame, four flows a character", 50)):
    text = read(name)
    m = re.search(r"mean ([0-9.]+) ms CPU \(([0-9.]+)% of", text)
    if m:
        row(what, f"{m.group(2)}% ({m.group(1)} ms)", f"<= {goal}%",
            f"{float(m.group(2)) / goal:.2f}x the limit", text)
    else:
        row(what, "not measured", f"<= {goal}%", "", text)
text = read("play_draw_timing")
for loop, path in (("ID3DXSprite", "Direct3D"), ("BltFast", "DirectDraw")):
    m = re.search(r"bare " + loop + r" loop .*our drawing ([0-9.]+)x of it", text)
    row(f"our drawing / bare {loop} loop ({path})", f"{m.group(1)}x" if m else "not measured",
        "<= 1.2x", f"{float(m.group(1)) / 1.2:.2f}x the limit" if m else "", text)
for direct3d, path in (("1", "Direct3D"), ("0", "DirectDraw")):
    for what in ("results", "stage"):
        text = read(f"pacing_{what}_{direct3d}")
        m = re.search(r"interval mean ([0-9.]+) ms \(([0-9.]+) frames a second\).*own work "
                      r"([0-9.]+) ms", text, re.S)
        label = "results screen" if what == "results" else "default stage"
        if m:
            row(f"{label} on {path}: frame interval (own work)",
                f"{m.group(1)} ms ({m.group(3)})", f"<= {budget:.1f} ms",
                f"{float(m.group(1)) / budget:.2f}x the limit", text)
        else:
            row(f"{label} on {path}", "not measured", f"<= {budget:.1f} ms", "", text)
# The main editor in process: the processor time of each step against one frame, and of
# the window system's part in it (the windows of a layer shown and hidden, a scroll bar
# drawn again), which the editor's own work leaves.
text = read("editor_shell_timing")
def step(name):
    m = re.search(r"^\s+" + re.escape(name) + r"\s+least\s+([0-9.]+) ms\s+median\s+([0-9.]+) ms"
                  r"\s+processor\s+([0-9.]+) ms", text, re.M)
    return (float(m.group(2)), float(m.group(3))) if m else None
for name in ("pen click", "layer change", "map view page scrolled",
             "part: a layer's windows shown, the others hidden",
             "part: the map's scroll bar moved and drawn"):
    f = step(name)
    row(f"main editor in process: {name}", f"{f[1]:.1f} ms (median {f[0]:.1f})" if f else
        "not measured", f"<= {budget:.1f} ms", f"{f[1] / budget:.2f}x the frame" if f else "",
        text)
# The editor program's figures have no goal: their medians over the runs, as printed.
text = read("editor_program_timing")
for m in re.finditer(r"^((?:default|large) project): (.+?), (ms|MB)\s+"
                     r"min\s+(\d+)\s+median\s+(\d+)", text, re.M):
    row(f"editor, {m.group(1)}: {m.group(2)}", f"median {m.group(5)} {m.group(3)}", "-", "",
        text)
text = read("draw_frame_timing")
for m in re.finditer(r"text on (.+?)\s*: ([0-9.]+) ms per frame", text):
    row(f"text (status window, results box) on {m.group(1)}", f"{m.group(2)} ms",
        f"<= {budget:.1f} ms", f"{float(m.group(2)) / budget:.2f}x the frame", text)
PY
