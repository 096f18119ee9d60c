#pragma once
// The key script that clears the default stage "W1-1": right held all the way, Z (jump)
// every few hundred milliseconds and X (shot) now and then. Frames count from the first
// frame of play (after the start banner), at 60 frames a second. The headless replay
// player feeds it frame by frame; the end-to-end driver sends the same keys at the same
// frame times to the real game.
//
// The script is a short table of rows (a key pressed at a frame, held for some frames,
// again every period frames), expanded to the list of key events both users replay.
// Seeded variations move each event by a few frames, to show that the stage does not
// depend on exact timing.
#include <algorithm>
#include <cstdint>
#include <vector>

// The keys of the default key configuration a script presses.
enum ScriptKey : int {
  kScriptLeft,
  kScriptRight,
  kScriptUp,
  kScriptDown,
  kScriptZ,  // button 1
  kScriptX,  // button 2
  kScriptC,
  kScriptV,
  kScriptKeys
};

// The virtual-key code of each script key.
constexpr int kScriptKeyVk[kScriptKeys] = {0x25, 0x27, 0x26, 0x28, 'Z', 'X', 'C', 'V'};

// A press (down) or release of a key at a frame of play.
struct ScriptEvent {
  int frame;
  ScriptKey key;
  bool down;
};

// Key pressed at `first`, held `hold` frames, again every `period` frames while the
// press falls before `until` (period 0: once).
struct ScriptRow {
  ScriptKey key;
  int first;
  int hold;
  int period;
  int until;
};

// The time of a frame of play after the first one, in milliseconds at 60 frames a second
// (when a driver of the real game sends an event).
constexpr int ScriptFrameMs(int frame) { return frame * 1000 / 60; }

// Frames of play the script covers; a run that has not cleared by then has failed.
constexpr int kDefaultStageScriptFrames = 60 * 90;

// The default stage's script: right held from the start, a jump held for 15 frames
// every 24 frames (400 ms), a shot tapped every 50 frames.
constexpr ScriptRow kDefaultStageScript[] = {
    {kScriptRight, 0, kDefaultStageScriptFrames, 0, 1},
    {kScriptZ, 12, 15, 24, kDefaultStageScriptFrames},
    {kScriptX, 30, 4, 50, kDefaultStageScriptFrames},
};

// The events of a table of rows, in frame order (at one frame, releases first).
template <size_t N>
std::vector<ScriptEvent> ExpandScript(const ScriptRow (&rows)[N]) {
  std::vector<ScriptEvent> events;
  for (const ScriptRow& row : rows) {
    for (int press = row.first; press < row.until; press += row.period) {
      events.push_back({press, row.key, true});
      events.push_back({press + row.hold, row.key, false});
      if (row.period <= 0) break;
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    return !a.down && b.down;
  });
  return events;
}

// A variation of a script: each event moved by -spread..+spread frames, drawn from a
// generator seeded with `seed` (the same seed gives the same variation on every build).
// A press stays at least one frame before its release and a release at least one frame
// before the next press of its key, so every press of the script still happens; no
// event moves before frame 0.
inline std::vector<ScriptEvent> JitterScript(const std::vector<ScriptEvent>& events,
                                             uint32_t seed, int spread = 3) {
  uint32_t state = seed * 2654435761u + 1;
  auto draw = [&state, spread]() {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
  };
  std::vector<ScriptEvent> moved = events;
  for (ScriptEvent& event : moved) event.frame = std::max(0, event.frame + draw());
  // Per key, in the original order: keep the presses and releases apart and in turn.
  for (int key = 0; key < kScriptKeys; ++key) {
    int last = -1;
    for (ScriptEvent& event : moved) {
      if (event.key != key) continue;
      if (event.frame <= last) event.frame = last + 1;
      last = event.frame;
    }
  }
  std::stable_sort(moved.begin(), moved.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    return !a.down && b.down;
  });
  return moved;
}
