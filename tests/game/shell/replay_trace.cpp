/*
 * Turns key scripts into per-frame input words and frame digests into text lines and trace files.
 * ScriptInput applies each press and release event to a set of held keys and ORs each held key's
 * bit into that frame's word. FormatDigest and ParseDigest are inverses. WriteTrace writes a '#'
 * header and then one FormatDigest line per frame; ReadTrace skips that header and parses every
 * other line with ParseDigest, so a trace read back compares equal to the one written.
 */
#include "tests/game/shell/replay_trace.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Where each script key lands in the input words: direction bits for the arrows, button
// bits for the buttons.
struct KeyBit {
  bool button;
  uint16_t bit;
};
constexpr KeyBit kScriptKeyBits[kScriptKeys] = {
    {false, 1}, {false, 2}, {false, 4}, {false, 8}, {true, 1}, {true, 2}, {true, 4}, {true, 8},
};

// The fields of a digest in the order of a trace line.
constexpr char kTraceHeader[] =
    "# x y farX farY vx vy L R U D hp score timeLeft playTime charas items shots random state "
    "objects";

}  // namespace

// ---------------------------------------------------------------------------------------
// Scripts

std::vector<FrameInput> ScriptInput(const std::vector<ScriptEvent>& events, int frames) {
  std::vector<FrameInput> words(frames > 0 ? static_cast<size_t>(frames) : 0);
  bool held[kScriptKeys] = {};
  size_t next = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // Events must come in frame order. Each one is applied on the first frame at or after its own,
    // and events on the same frame are applied in list order, so a release and then a press of X
    // on frame 5 leave X held.
    for (; next < events.size() && events[next].frame <= frame; ++next) {
      const ScriptEvent& event = events[next];
      if (event.key >= 0 && event.key < kScriptKeys) held[event.key] = event.down;
    }
    FrameInput& in = words[static_cast<size_t>(frame)];
    for (int key = 0; key < kScriptKeys; ++key) {
      if (!held[key]) continue;
      const KeyBit& bit = kScriptKeyBits[key];
      (bit.button ? in.buttons : in.dir) |= bit.bit;
    }
  }
  return words;
}

// ---------------------------------------------------------------------------------------
// Traces

std::string FormatDigest(const FrameDigest& d) {
  char line[512];
  // Seventeen significant digits read every double back unchanged, -0.0 included, and the
  // zero-padded hex always gives the hash 16 digits.
  std::snprintf(line, sizeof line,
                "%.17g %.17g %.17g %.17g %.17g %.17g %d %d %d %d %d %d %d %d %d %d %d %u %d "
                "%016" PRIx64,
                d.x, d.y, d.farX, d.farY, d.vx, d.vy, d.contact[0], d.contact[1], d.contact[2],
                d.contact[3], d.hp, d.score, d.timeLeft, d.playTime, d.charas, d.items, d.shots,
                d.random, d.state, d.objects);
  return line;
}

bool ParseDigest(const std::string& line, FrameDigest* d) {
  FrameDigest parsed;
  int used = 0;
  const int fields = std::sscanf(
      line.c_str(),
      "%lf %lf %lf %lf %lf %lf %d %d %d %d %d %d %d %d %d %d %d %u %d %" SCNx64 " %n",
      &parsed.x, &parsed.y, &parsed.farX, &parsed.farY, &parsed.vx, &parsed.vy,
      &parsed.contact[0], &parsed.contact[1], &parsed.contact[2], &parsed.contact[3], &parsed.hp,
      &parsed.score, &parsed.timeLeft, &parsed.playTime, &parsed.charas, &parsed.items,
      &parsed.shots, &parsed.random, &parsed.state, &parsed.objects, &used);
  // The return value does not count the trailing %n. Checking `used` against the length refuses
  // extra fields such as a trailing " 7", and parsing into a local leaves *d untouched on failure.
  if (fields != 20 || static_cast<size_t>(used) != line.size()) return false;
  // The objects' hash is written with all its 16 digits: fewer is a line cut short.
  const size_t lastSpace = line.find_last_of(' ');
  if (lastSpace == std::string::npos || line.size() - lastSpace - 1 != 16) return false;
  *d = parsed;
  return true;
}

bool WriteTrace(const char* path, const std::vector<FrameDigest>& trace) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool ok = std::fprintf(file, "%s\n", kTraceHeader) > 0;
  for (const FrameDigest& d : trace) {
    ok = ok && std::fprintf(file, "%s\n", FormatDigest(d).c_str()) > 0;
  }
  return std::fclose(file) == 0 && ok;
}

bool ReadTrace(const char* path, std::vector<FrameDigest>* trace) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::vector<FrameDigest> read;
  std::string line;
  bool ok = true;
  // A line ends at '\n' or at end of file, and '\r' is dropped so CRLF files read too. The first
  // bad line stops reading, and *trace is replaced only when every line parsed.
  for (int c = std::fgetc(file); ok; c = std::fgetc(file)) {
    if (c != EOF && c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line[0] != '#') {
      FrameDigest d;
      ok = ParseDigest(line, &d);
      read.push_back(d);
    }
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(file);
  if (!ok) return false;
  *trace = std::move(read);
  return true;
}
