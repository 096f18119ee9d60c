/*
 * Turns a TuneSketch into a Song of four note parts, and renders a Song into a synthesised signal.
 * ComposeSong reads the chord line into contiguous timed chords and checks the four bar patterns.
 * It then reads the melody into the lead part and derives the pad, bass and drum parts from the
 * chords and patterns, all counted in ticks of 96 per beat. RenderSong turns drum notes into
 * voices through DrumVoices and all other notes through PitchedVoice. It mixes them into one
 * signal, wrapping overruns onto the song's length when it loops. DefaultTunes holds the sketches
 * to compose.
 */
#include "tools/generator/media_songs.h"

#include <cstring>
#include <sstream>

namespace {

// All timing below is in ticks: at 96 per beat a sixteenth is 24 ticks, an eighth 48 and a
// four-beat bar 384.
constexpr int kTicksPerBeat = 96;
constexpr int kSixteenth = kTicksPerBeat / 4;
constexpr int kEighth = kTicksPerBeat / 2;
constexpr int kBar = kTicksPerBeat * 4;

// General MIDI drum sounds.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;

// Pitch classes of the letters c d e f g a b.
int LetterClass(char letter) {
  // Natural notes only; both readers apply accidentals afterwards and treat -1 as a bad token.
  switch (letter) {
    case 'c': case 'C': return 0;
    case 'd': case 'D': return 2;
    case 'e': case 'E': return 4;
    case 'f': case 'F': return 5;
    case 'g': case 'G': return 7;
    case 'a': case 'A': return 9;
    case 'b': case 'B': return 11;
    default: return -1;
  }
}

// Drops empty pieces, so runs of separators such as the double spaces in the melodies are ignored;
// a null text gives no words.
std::vector<std::string> Words(const char* text, char separator = ' ') {
  std::vector<std::string> words;
  std::string word;
  std::istringstream in(text ? text : "");
  while (std::getline(in, word, separator)) {
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// One melody token: *key is -1 for a rest; *length keeps its value when none is given.
bool ReadMelodyNote(const std::string& token, int* key, int* length) {
  // The only caller passes non-empty tokens from Words, so token[0] is always readable.
  size_t at = 0;
  if (token[0] == 'r') {
    *key = -1;
    at = 1;
  } else {
    int pitch = LetterClass(token[0]);
    // Only lowercase note letters are accepted: an uppercase letter has a valid class but fails
    // the second test.
    if (pitch < 0 || token[0] < 'a') return false;
    at = 1;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      pitch += token[at] == '+' ? 1 : -1;
      ++at;
    }
    // The key becomes 12 × (octave + 1) + pitch class, so c4 gives 60 and b-4 gives 12 × 5 + 10 =
    // 70.
    if (at >= token.size() || token[at] < '0' || token[at] > '9') return false;
    *key = 12 * (token[at] - '0' + 1) + pitch;
    ++at;
  }
  // A token without '/' leaves *length untouched, so the previous note's length carries on.
  if (at == token.size()) return true;
  if (token[at] != '/' || at + 1 == token.size()) return false;
  int sixteenths = 0;
  for (size_t i = at + 1; i < token.size(); ++i) {
    // The bound is tested before each digit is added, so the count stops at 649 at most and the
    // tick product cannot overflow.
    if (token[i] < '0' || token[i] > '9' || sixteenths > 64) return false;
    sixteenths = sixteenths * 10 + (token[i] - '0');
  }
  // "/0" is rejected; "/4" becomes 4 × 24 = 96 ticks, one beat.
  if (sixteenths <= 0) return false;
  *length = sixteenths * kSixteenth;
  return true;
}

// One chord of the chord line: ReadChord fills its harmony and ComposeSong its start and length in
// ticks.
struct Chord {
  int root = 0;   // pitch class
  bool minor = false;
  bool seventh = false;
  int start = 0;  // tick
  int length = 0;
};

// The root letter must be uppercase, so a 'b' after it can only mean flat; the suffix must be
// empty, "m", "7" or "m7".
bool ReadChord(const std::string& token, Chord* chord) {
  int root = LetterClass(token[0]);
  if (root < 0 || token[0] > 'Z') return false;
  std::string rest = token.substr(1);
  if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
    root += rest[0] == '#' ? 1 : -1;
    rest.erase(0, 1);
  }
  // Adding 12 before the modulo keeps flats in range: "Cb" gives -1, stored as 11.
  chord->root = (root + 12) % 12;
  chord->minor = rest == "m" || rest == "m7";
  chord->seventh = rest == "7" || rest == "m7";
  return rest.empty() || rest == "m" || rest == "7" || rest == "m7";
}

// Lets each error path set the message and return false in one statement; a null error pointer
// just drops the message.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Checks exact length and allowed characters. The Add functions later index pattern[step] for 8 or
// 16 steps with no bounds check, relying on this having passed.
bool CheckPattern(const char* pattern, size_t steps, const char* allowed, const char* lane,
                  std::string* error) {
  if (!pattern || std::strlen(pattern) != steps) {
    return Fail(error, std::string(lane) + " pattern is not one bar long");
  }
  for (const char* p = pattern; *p; ++p) {
    if (!std::strchr(allowed, *p)) return Fail(error, std::string(lane) + " pattern has '" + *p + "'");
  }
  return true;
}

// The chord sounding at a tick.
const Chord& ChordAt(const std::vector<Chord>& chords, int tick) {
  // Chords are stored in start order and cover the song without gaps, so the first one ending
  // after the tick is the one sounding. Ticks past the end get the last chord. The list must be
  // non-empty, which ComposeSong ensures.
  for (const Chord& chord : chords) {
    if (tick < chord.start + chord.length) return chord;
  }
  return chords.back();
}

// A chord's root in the bass register, G1 to F#2.
int BassRoot(const Chord& chord) { return 31 + (chord.root + 5) % 12; }

// Plays the one-bar eighth-note pattern over every bar, looking up the chord at each step.
void AddBass(Part& part, const std::vector<Chord>& chords, const char* pattern, int bars) {
  // Points at the note a '.' extends. It is replaced right after every push_back, so it never
  // outlives a reallocation. It is not reset per bar, so a '.' on step 0 lengthens the previous
  // bar's last note.
  Note* last = nullptr;
  for (int bar = 0; bar < bars; ++bar) {
    for (int step = 0; step < 8; ++step) {
      const int tick = bar * kBar + step * kEighth;
      const char c = pattern[step];
      if (c == '.') {
        // Before any note, or after a '-', a '.' is simply a rest.
        if (last) last->length += kEighth;
        continue;
      }
      if (c == '-') {
        last = nullptr;
        continue;
      }
      const Chord& chord = ChordAt(chords, tick);
      const int root = BassRoot(chord);
      // Intervals above the bass root: fifth 7, octave 12, third 3 for minor or 4 for major; 'R'
      // plays the root. For Am the root is 33, so 'T' gives 36.
      const int key = c == 'F' ? root + 7 : c == 'O' ? root + 12 : c == 'T' ? root + (chord.minor ? 3 : 4) : root;
      // Root strikes are accented at 104 against 92 for the others.
      part.notes.push_back({tick, kEighth, key, c == 'R' ? 104 : 92});
      last = &part.notes.back();
    }
  }
}

// Holds each chord over its whole span as a close triad, adding a minor seventh for 7 chords.
void AddPad(Part& part, const std::vector<Chord>& chords) {
  for (const Chord& chord : chords) {
    // Close voicing round middle C: the root from G3 to F#4.
    const int root = 55 + (chord.root + 5) % 12;
    // For C: root 60, third 64, fifth 67, and 70 for a seventh.
    const int third = root + (chord.minor ? 3 : 4);
    std::vector<int> keys = {root, third, root + 7};
    if (chord.seventh) keys.push_back(root + 10);
    // Each note ends half a sixteenth (12 ticks) early, so the same chord in the next span is
    // struck again rather than merging.
    for (int key : keys) part.notes.push_back({chord.start, chord.length - kSixteenth / 2, key, 64});
  }
}

// An 'o' sounds the open hat whatever key is passed; CheckPattern allows it only in the hat lane.
void AddDrumLane(Part& part, const char* pattern, int key, int bars, int velocity) {
  for (int bar = 0; bar < bars; ++bar) {
    for (int step = 0; step < 16; ++step) {
      const char c = pattern[step];
      if (c == '.') continue;
      part.notes.push_back({bar * kBar + step * kSixteenth, kSixteenth,
                            c == 'o' ? kOpenHat : key, velocity});
    }
  }
}

}  // namespace

bool ComposeSong(const TuneSketch& sketch, Song* song, std::string* error) {
  std::vector<Chord> chords;
  // Each word is one bar. A comma splits it into two 192-tick halves, so "C F,G" puts F at 384 and
  // G at 576.
  const std::vector<std::string> bars = Words(sketch.chords);
  if (bars.empty()) return Fail(error, "no chords");
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<std::string> halves = Words(bars[bar].c_str(), ',');
    if (halves.empty() || halves.size() > 2) return Fail(error, "bar \"" + bars[bar] + "\"");
    const int length = kBar / int(halves.size());
    for (size_t h = 0; h < halves.size(); ++h) {
      Chord chord;
      if (!ReadChord(halves[h], &chord)) return Fail(error, "chord \"" + halves[h] + "\"");
      chord.start = int(bar) * kBar + int(h) * length;
      chord.length = length;
      chords.push_back(chord);
    }
  }
  // Short-circuits, so *error names the first bad pattern in the order bass, kick, snare, hat.
  if (!CheckPattern(sketch.bass, 8, "RFOT.-", "bass", error) ||
      !CheckPattern(sketch.kick, 16, "x.", "kick", error) ||
      !CheckPattern(sketch.snare, 16, "x.", "snare", error) ||
      !CheckPattern(sketch.hat, 16, "xo.", "hat", error)) {
    return false;
  }

  // Built locally and moved into *song only at the end, so a failing sketch leaves *song
  // unchanged.
  Song out;
  out.name = sketch.name;
  out.ticksPerBeat = kTicksPerBeat;
  out.beatsPerMinute = sketch.beatsPerMinute;
  // The song's length comes from the chord bars alone, not from the melody.
  out.lengthTicks = int(bars.size()) * kBar;
  out.loops = sketch.loops;

  Part lead{"Lead", 0, sketch.leadProgram, 100, 64, sketch.lead, {}};
  int tick = 0;
  // Starts at an eighth; each token that gives a length changes it for the tokens after it.
  int length = kEighth;
  for (const std::string& token : Words(sketch.melody)) {
    int key = -1;
    if (!ReadMelodyNote(token, &key, &length)) return Fail(error, "note \"" + token + "\"");
    // Rests advance time but add no note.
    if (key >= 0) lead.notes.push_back({tick, length, key, 100});
    tick += length;
  }
  // A melody shorter than the chords is accepted; the lead just falls silent for the rest.
  if (tick > out.lengthTicks) return Fail(error, "the melody is longer than the chords");

  Part pad{"Chords", 1, sketch.padProgram, 70, 44, Timbre::kPad, {}};
  AddPad(pad, chords);
  Part bass{"Bass", 2, 33, 100, 64, Timbre::kBass, {}};
  AddBass(bass, chords, sketch.bass, int(bars.size()));
  Part drums{"Drums", 9, 0, 96, 64, Timbre::kDrums, {}};
  // A crash on the first sixteenth always opens the song, on top of any lane strikes there.
  drums.notes.push_back({0, kSixteenth, kCrash, 90});
  AddDrumLane(drums, sketch.kick, kKick, int(bars.size()), 110);
  AddDrumLane(drums, sketch.snare, kSnare, int(bars.size()), 96);
  AddDrumLane(drums, sketch.hat, kClosedHat, int(bars.size()), 70);

  out.parts = {std::move(lead), std::move(pad), std::move(bass), std::move(drums)};
  *song = std::move(out);
  return true;
}

namespace {

// The voices of one drum strike.
std::vector<Voice> DrumVoices(int key, double start, double volume, uint32_t seed) {
  Voice v;
  v.start = start;
  v.seed = seed;
  std::vector<Voice> voices;
  switch (key) {
    // A sine swept from 150 down to 42 Hz; halfway through, at 0.1 s, it sounds about 79 Hz.
    case kKick:
      v.wave = Waveform::kSine;
      v.length = 0.2;
      v.from = 150;
      v.to = 42;
      v.volume = 0.75 * volume;
      v.envelope = {0.001, 0.16, 0.0, 0.03};
      voices.push_back(v);
      break;
    case kSnare:
      v.wave = Waveform::kNoise;
      v.length = 0.16;
      v.from = v.to = 16000;
      v.volume = 0.32 * volume;
      v.envelope = {0.001, 0.1, 0.0, 0.03};
      voices.push_back(v);
      // The second snare voice reuses v, keeping the noise voice's envelope and seed while
      // changing wave, pitch, length and volume.
      v.wave = Waveform::kTriangle;
      v.from = 220;
      v.to = 160;
      v.length = 0.08;
      v.volume = 0.25 * volume;
      voices.push_back(v);
      break;
    case kOpenHat:
    case kClosedHat:
      v.wave = Waveform::kNoise;
      v.length = key == kOpenHat ? 0.16 : 0.035;
      // At a hold rate equal to kSynthRate the noise phase completes a cycle every sample, so each
      // sample draws a new value.
      v.from = v.to = 22050;
      v.volume = 0.13 * volume;
      v.envelope = {0.001, key == kOpenHat ? 0.12 : 0.025, 0.0, 0.01};
      voices.push_back(v);
      break;
    case kCrash:
      v.wave = Waveform::kNoise;
      v.length = 1.2;
      v.from = v.to = 22050;
      v.volume = 0.16 * volume;
      v.envelope = {0.001, 1.0, 0.0, 0.2};
      voices.push_back(v);
      break;
    // Keys without a drum sound give no voices, so such notes stay silent.
    default:
      break;
  }
  return voices;
}

Voice PitchedVoice(Timbre timbre, const Note& note, double start, double length) {
  Voice v;
  v.start = start;
  v.length = length;
  v.from = v.to = KeyHz(note.key);
  // Velocity 100 maps to full timbre volume; the pad's notes at 64 get 0.64 × 0.05.
  const double velocity = note.velocity / 100.0;
  switch (timbre) {
    case Timbre::kLead:
      v.wave = Waveform::kPulse;
      v.volume = 0.2 * velocity;
      v.envelope = {0.004, 0.3, 0.6, 0.04};
      v.vibratoHz = 5.5;
      v.vibratoDepth = 0.12;
      break;
    case Timbre::kSoftLead:
      v.wave = Waveform::kTriangle;
      v.volume = 0.4 * velocity;
      v.envelope = {0.012, 0.4, 0.7, 0.05};
      v.vibratoHz = 5;
      v.vibratoDepth = 0.15;
      break;
    case Timbre::kPad:
      v.wave = Waveform::kSquare;
      v.volume = 0.05 * velocity;
      v.envelope = {0.04, 0.8, 0.55, 0.08};
      break;
    case Timbre::kBass:
    case Timbre::kDrums:
      v.wave = Waveform::kTriangle;
      v.volume = 0.45 * velocity;
      v.envelope = {0.003, 0.25, 0.7, 0.02};
      break;
  }
  return v;
}

}  // namespace

Signal RenderSong(const Song& song) {
  // Seconds per tick; every note tick and length is scaled by it.
  const double tick = song.SecondsPerTick();
  const size_t loop = song.loops ? SamplesOf(song.lengthTicks * tick) : 0;
  // Starts at the song's exact length. MixVoice grows it for a song that plays once so tails ring
  // out, while a looping song's tails wrap to the start.
  Signal signal(SamplesOf(song.lengthTicks * tick), 0.0f);
  auto mix = [&](const Voice& voice) {
    if (song.loops) {
      MixVoiceWrapped(signal, voice, loop);
    } else {
      MixVoice(signal, voice);
    }
  };
  // Each drum strike takes the next seed, so strikes differ in noise yet every render comes out
  // the same.
  uint32_t seed = 1;
  for (const Part& part : song.parts) {
    for (const Note& note : part.notes) {
      const double start = note.tick * tick;
      if (part.timbre == Timbre::kDrums) {
        for (const Voice& voice : DrumVoices(note.key, start, note.velocity / 100.0, seed++)) mix(voice);
        continue;
      }
      mix(PitchedVoice(part.timbre, note, start, note.length * tick));
    }
  }
  // Scaled after mixing, so the loudest sample is 0.85 however many voices overlap.
  Normalise(signal, 0.85);
  return signal;
}

const std::vector<DefaultTune>& DefaultTunes() {
  // Built on the first call only; the returned reference stays valid for the rest of the run.
  static const std::vector<DefaultTune> tunes = {
      {"Title",
       {"Title", 126, true,
        "e5/4 g5/2 c6/6 g5/2 e5/2  d5/4 g5/2 b5/6 a5/2 g5/2  a5/4 c6/2 e6/6 d6/2 c6/2  "
        "b5/4 g5/4 e5/8  f5/4 a5/2 c6/6 a5/2 f5/2  g5/4 e5/2 c6/6 e6/2 d6/2  "
        "c6/4 a5/4 b5/4 d6/4  c6/12 r/4",
        "C G Am Em F C F,G C", "R.F.R.FO",
        "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", Timbre::kLead, 80, 48}},
      {"WorldMap",
       {"WorldMap", 104, true,
        "a4/6 c5/2 f5/4 e5/2 d5/2  e5/6 g4/2 c5/8  d5/6 f5/2 a5/4 g5/2 f5/2  "
        "f5/6 d5/2 b-4/8  a4/4 c5/4 f5/4 a5/4  g5/6 e5/2 c5/8  d5/4 f5/4 e5/4 g5/4  f5/12 r/4",
        "F C Dm Bb F C Bb,C F", "R.F.R.F.",
        "x.....x.x.......", "........x.......", "x...x...x...x..o", Timbre::kSoftLead, 73, 89}},
      {"Stage",
       {"Stage", 144, true,
        "a4/2 c5/2 e5/2 a5/4 g5/2 e5/2 c5/2  f5/2 a5/2 c6/4 a5/2 f5/2 a5/4  "
        "g5/2 e5/2 c5/2 e5/2 g5/4 c6/4  b5/4 a5/2 g5/2 d5/8  "
        "a5/2 c6/2 e6/4 d6/2 c6/2 a5/4  c6/2 a5/2 f5/4 a5/2 c6/2 f6/4  "
        "e6/4 d6/2 c6/2 a5/4 f5/4  g+5/4 b5/4 e6/4 d6/2 b5/2",
        "Am F C G Am F Dm E", "RORORORO",
        "x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.xo", Timbre::kLead, 80, 48}},
      {"Clear",
       {"Clear", 132, false,
        "g4/2 c5/2 e5/2 g5/2 c6/4 g5/2 c6/2  a5/4 c6/4 b5/4 d6/4  c6/16",
        "C F,G C", "R...F...",
        "x...x...x...x...", "........x...x.x.", "x.x.x.x.x.x.x.x.", Timbre::kLead, 56, 48}},
  };
  return tunes;
}
