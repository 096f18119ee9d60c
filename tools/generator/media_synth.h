#pragma once
// The tone synthesiser of the default sounds and music: oscillators with pitch sweeps,
// vibrato and envelopes, and noise bursts, mixed into one mono signal of floats, then
// turned into 8-bit or 16-bit PCM.

#include <cstddef>
#include <cstdint>
#include <vector>

// Every default sound and tune is made at this rate, mono.
constexpr int kSynthRate = 22050;

// A mono signal: samples in -1..1 at kSynthRate (the mix may go beyond; PCM clips).
using Signal = std::vector<float>;

enum class Waveform {
  kSquare,    // half-duty pulse
  kPulse,     // quarter-duty pulse: thinner, brighter
  kTriangle,  // soft, flute-like
  kSaw,
  kSine,
  kNoise,     // white noise held for one period of the pitch: a low pitch rumbles
};

// Attack, hold at full level, then an exponential-looking fall to the sustain level over
// decay, and a linear release to silence over the last `release` seconds of the voice.
struct Envelope {
  double attack = 0.002;
  double decay = 0.0;     // 0: no fall, the voice holds full level
  double sustain = 1.0;   // level after the decay
  double release = 0.01;
};

// One voice: a waveform whose pitch moves from `from` to `to` hertz (an exponential
// sweep) over its length, starting `start` seconds into the signal.
struct Voice {
  Waveform wave = Waveform::kSquare;
  double start = 0.0;
  double length = 0.1;
  double from = 440.0;
  double to = 440.0;
  double volume = 0.5;
  Envelope envelope;
  double vibratoHz = 0.0;     // 0: none
  double vibratoDepth = 0.0;  // in semitones
  uint32_t seed = 1;          // the noise pattern
};

// Samples of a span of seconds (rounded to the nearest sample).
size_t SamplesOf(double seconds);

// The envelope's level at time t (seconds) of a voice of the given length: 0 outside it.
double EnvelopeLevel(const Envelope& envelope, double t, double length);

// Adds a voice into the signal, growing it to hold the voice's end. With wrap set (a loop
// of the given length in samples), what would run past the end is added at the start
// instead, so that a looping tune carries its last notes' tails over the seam.
void MixVoice(Signal& signal, const Voice& voice);
void MixVoiceWrapped(Signal& signal, const Voice& voice, size_t loopSamples);

// Scales the whole signal so that its largest magnitude is `peak` (nothing for silence).
void Normalise(Signal& signal, double peak);

// Unsigned 8-bit PCM (128 is silence) and signed 16-bit little-endian PCM bytes; samples
// beyond -1..1 are clipped.
std::vector<uint8_t> ToPcm8(const Signal& signal);
std::vector<uint8_t> ToPcm16(const Signal& signal);

// Frequency of a MIDI key (69 = A4 = 440 Hz).
double KeyHz(double key);
