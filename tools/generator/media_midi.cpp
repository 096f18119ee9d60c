/*
 * Builds a standard MIDI file in memory. EncodeMidi writes the header chunk, then a conductor
 * track and one track per part. Each track is a list of TimedEvents that PutTrack sorts by time
 * and turns into delta-timed bytes inside an MTrk chunk. Meta builds meta events, and Clamp7 keeps
 * data bytes within 0..127. Every track ends at the same tick, so a looping song's parts line up.
 */
#include "tools/generator/media_midi.h"

#include <algorithm>

#include "base/midi_file.h"

namespace {

struct TimedEvent {
  int tick;
  int order;  // at equal ticks: 0 note-off, 1 note-on
  std::vector<uint8_t> bytes;
};

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[4];
  const int n = WriteVarLen(v, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

// Meta events are FF, type, variable-length size, data; end-of-track with no data becomes FF 2F
// 00.
std::vector<uint8_t> Meta(uint8_t type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> event = {0xFF, type};
  PutVarLen(event, static_cast<uint32_t>(data.size()));
  event.insert(event.end(), data.begin(), data.end());
  return event;
}

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// A low of 1 for keys and velocities keeps a note-on from having velocity 0, which would read as a
// note-off.
uint8_t Clamp7(int v, int low) { return static_cast<uint8_t>(std::clamp(v, low, 127)); }

// A track chunk of events sorted by time, ending at `end`.
void PutTrack(std::vector<uint8_t>& out, std::vector<TimedEvent> events, int end) {
  // The stable sort keeps insertion order among equal tick and order, so each track's name comes
  // before its controllers.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int now = 0;
  for (const TimedEvent& event : events) {
    // Deltas are the gap since the previous event: events at ticks 0, 96 and 96 give deltas 0, 96
    // and 0.
    PutVarLen(body, static_cast<uint32_t>(event.tick - now));
    body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    now = event.tick;
  }
  // The last delta carries the track to the song's end, never negative.
  PutVarLen(body, static_cast<uint32_t>(std::max(0, end - now)));
  const std::vector<uint8_t> endOfTrack = Meta(0x2F, {});
  body.insert(body.end(), endOfTrack.begin(), endOfTrack.end());
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  PutBigEndian32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> EncodeMidi(const Song& song) {
  const int end = std::max(1, song.lengthTicks);
  // MThd, a header length of 6, format 1; the track count and division follow.
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  const size_t tracks = song.parts.size() + 1;
  out.push_back(static_cast<uint8_t>(tracks >> 8));
  out.push_back(static_cast<uint8_t>(tracks & 0xFF));
  // The top bit of the division is cleared, since a set bit would mean SMPTE timing rather than
  // ticks per beat.
  out.push_back(static_cast<uint8_t>((song.ticksPerBeat >> 8) & 0x7F));
  out.push_back(static_cast<uint8_t>(song.ticksPerBeat & 0xFF));

  // Tempo is microseconds per beat in 24 bits: 120 beats per minute gives 500000.
  const uint32_t microseconds = 60000000u / static_cast<uint32_t>(std::max(1, song.beatsPerMinute));
  std::vector<TimedEvent> conductor = {
      {0, 0, Meta(0x03, Text(song.name))},
      {0, 0, Meta(0x51, {static_cast<uint8_t>(microseconds >> 16),
                         static_cast<uint8_t>(microseconds >> 8),
                         static_cast<uint8_t>(microseconds)})},
      {0, 0, Meta(0x58, {static_cast<uint8_t>(song.beatsPerBar), 2, 24, 8})},
  };
  PutTrack(out, conductor, end);

  for (const Part& part : song.parts) {
    const uint8_t ch = static_cast<uint8_t>(part.channel & 0x0F);
    std::vector<TimedEvent> events = {
        {0, 0, Meta(0x03, Text(part.name))},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, Clamp7(part.volume, 0)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, Clamp7(part.pan, 0)}},
    };
    if (ch != 9) events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), Clamp7(part.program, 0)}});
    for (const Note& note : part.notes) {
      // Only notes starting in 0..end-1 are kept.
      if (note.tick < 0 || note.tick >= end) continue;
      // With end 384, a note at tick 320 of length 96 stops at min(384, 416) = 384.
      const int off = std::min(end, note.tick + std::max(1, note.length));
      const uint8_t key = Clamp7(note.key, 1);
      events.push_back({note.tick, 1, {static_cast<uint8_t>(0x90 | ch), key, Clamp7(note.velocity, 1)}});
      // A note-off is sent as a note-on of velocity 0. Its order 0 sorts it before a note-on at
      // the same tick, so a repeated key sounds again.
      events.push_back({off, 0, {static_cast<uint8_t>(0x90 | ch), key, 0}});
    }
    PutTrack(out, events, end);
  }
  return out;
}
