#pragma once
// Songs as notes on parts, and the standard MIDI files written from them.

#include <cstdint>
#include <string>
#include <vector>

// How the tone synthesiser sounds a part (the MIDI file names a General MIDI program).
enum class Timbre { kLead, kSoftLead, kBass, kPad, kDrums };

struct Note {
  int tick = 0;      // start, in ticks from the song's start
  int length = 0;    // in ticks (at least 1 is written)
  int key = 60;      // MIDI key; on the drum part the General MIDI drum sound
  int velocity = 100;
};

struct Part {
  std::string name;
  int channel = 0;   // 0-15; 9 is the General MIDI drum channel
  int program = 0;   // General MIDI program 0-127 (not sent on channel 9)
  int volume = 100;  // channel volume, controller 7
  int pan = 64;      // controller 10
  Timbre timbre = Timbre::kLead;
  std::vector<Note> notes;
};

struct Song {
  std::string name;
  int ticksPerBeat = 96;
  int beatsPerMinute = 120;
  int beatsPerBar = 4;
  int lengthTicks = 0;  // where the loop ends: every track's end-of-track sits here
  bool loops = true;    // a jingle plays once and rings out
  std::vector<Part> parts;

  double SecondsPerTick() const { return 60.0 / (double(beatsPerMinute) * ticksPerBeat); }
};

// The bytes of a format-1 standard MIDI file: a first track with the song's name, tempo
// and time signature, then one track per part with its name, program, volume and pan,
// and its notes (note-off as a note-on of velocity 0; at equal times note-offs go before
// note-ons, so a repeated key sounds again). Notes running past the song's length are cut
// at it; notes starting outside the song are left out. Keys and note-on velocities are kept
// in 1..127.
std::vector<uint8_t> EncodeMidi(const Song& song);
