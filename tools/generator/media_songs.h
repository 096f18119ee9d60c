#pragma once
// The default music: four tunes composed from short sketches (a melody in a small note
// notation, one chord per bar or half bar, and bass and drum patterns), written as MIDI
// files and rendered by the tone synthesiser for the ogg files.

#include <string>
#include <vector>

#include "tools/generator/media_midi.h"
#include "tools/generator/media_synth.h"

// A tune as it is written down.
//  melody: notes separated by spaces: a letter c-g, a, b, then '+' (sharp) or '-' (flat)
//    if any, then the octave digit (c4 is middle C), then '/' and the length in sixteenth
//    notes; "r/4" rests. A length left out repeats the one before.
//  chords: one chord per bar separated by spaces; "F,G" splits a bar in two halves. A
//    chord is a root A-G with '#' or 'b', then "", "m", "7" or "m7".
//  bass: a pattern for one bar in eighth notes: 'R' root, 'F' fifth, 'O' octave above
//    the root, 'T' the chord's third, '.' holds the note before, '-' rests.
//  kick, snare, hat: patterns for one bar in sixteenth notes, 'x' strikes; the hat lane
//    may use 'o' for an open hat.
struct TuneSketch {
  const char* name;
  int beatsPerMinute;
  bool loops;
  const char* melody;
  const char* chords;
  const char* bass;
  const char* kick;
  const char* snare;
  const char* hat;
  Timbre lead;      // kLead or kSoftLead
  int leadProgram;  // General MIDI programs of the lead and the pad
  int padProgram;
};

// Turns a sketch into a song: lead, pad (the chords held), bass and drums; its length is
// the chords' bars (a crash opens it). False with *error set when the sketch does not
// read (an unknown note or chord, a bar pattern of the wrong length, a melody longer than
// the chords).
bool ComposeSong(const TuneSketch& sketch, Song* song, std::string* error);

// The song through the tone synthesiser: a looping song is exactly its length, with the
// tails of its last notes carried over to the start; a song that plays once rings out.
Signal RenderSong(const Song& song);

// The default tunes in Bgm.dat's order (title, world map, stage, clear), with the names
// of their files below bgm\ without extension.
struct DefaultTune {
  const char* file;
  TuneSketch sketch;
};
const std::vector<DefaultTune>& DefaultTunes();
