/*
 * Renders voices sample by sample through one Render loop. It sweeps the pitch, applies vibrato
 * and the envelope, and hands each value to a mixing callback. MixVoice adds the values at the
 * voice's start, while MixVoiceWrapped folds overruns back onto a loop. Other functions normalise
 * the mix and convert it to 8-bit or 16-bit PCM.
 */
#include "tools/generator/media_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// xorshift32: the same noise on every machine.
uint32_t NextNoise(uint32_t& state) {
  // From a non-zero state xorshift never reaches 0, which is why Render swaps a seed of 0 for 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// The top 24 bits scaled by 2^23 give values from -1 up to just under 1.
double NoiseValue(uint32_t& state) { return (NextNoise(state) >> 8) / double(1 << 23) - 1.0; }

double Oscillator(Waveform wave, double phase) {
  switch (wave) {
    case Waveform::kSquare: return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::kPulse: return phase < 0.25 ? 1.0 : -1.0;
    // -1 at phase 0, +1 at 0.5, back to -1 at 1.
    case Waveform::kTriangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Waveform::kSaw: return 2.0 * phase - 1.0;
    case Waveform::kSine: return std::sin(kTwoPi * phase);
    case Waveform::kNoise: return 0.0;  // held noise, see Render
  }
  return 0.0;
}

// Renders the voice's samples from its own start; calls put(i, value) for each.
template <class Put>
void Render(const Voice& voice, Put put) {
  const size_t count = SamplesOf(voice.length);
  // Both ends must be above zero for the sweep ratio and pow to be defined.
  if (count == 0 || voice.from <= 0 || voice.to <= 0) return;
  const double ratio = voice.to / voice.from;
  uint32_t noise = voice.seed ? voice.seed : 1;
  double held = NoiseValue(noise);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kSynthRate;
    // Exponential sweep: 150→42 Hz over 0.2 s gives 150 × 0.28^0.5 ≈ 79 Hz at 0.1 s.
    double hz = voice.from * std::pow(ratio, t / voice.length);
    if (voice.vibratoHz > 0) {
      hz *= std::pow(2.0, voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t) / 12.0);
    }
    const double value = voice.wave == Waveform::kNoise ? held : Oscillator(voice.wave, phase);
    put(i, value * voice.volume * EnvelopeLevel(voice.envelope, t, voice.length));
    phase += hz / kSynthRate;
    if (phase >= 1.0) {
      // Each completed cycle draws a new noise value, so noise changes hz times a second.
      phase -= std::floor(phase);
      if (voice.wave == Waveform::kNoise) held = NoiseValue(noise);
    }
  }
}

}  // namespace

size_t SamplesOf(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kSynthRate));
}

double EnvelopeLevel(const Envelope& envelope, double t, double length) {
  if (t < 0 || t >= length) return 0.0;
  double level = 1.0;
  if (t < envelope.attack) {
    level = t / envelope.attack;
  } else if (envelope.decay > 0) {
    // At t = attack + decay the fall is e^-3 ≈ 0.05, so the level is 5% of the way from sustain
    // back to full.
    const double fall = std::exp(-3.0 * (t - envelope.attack) / envelope.decay);
    level = envelope.sustain + (1.0 - envelope.sustain) * fall;
  }
  const double left = length - t;
  if (envelope.release > 0 && left < envelope.release) level *= left / envelope.release;
  return level;
}

void MixVoice(Signal& signal, const Voice& voice) {
  const size_t first = SamplesOf(voice.start);
  const size_t end = first + SamplesOf(voice.length);
  if (signal.size() < end) signal.resize(end, 0.0f);
  // The resize above guarantees first + i < end for every rendered sample.
  Render(voice, [&](size_t i, double v) { signal[first + i] += static_cast<float>(v); });
}

void MixVoiceWrapped(Signal& signal, const Voice& voice, size_t loopSamples) {
  if (loopSamples == 0) return MixVoice(signal, voice);
  if (signal.size() < loopSamples) signal.resize(loopSamples, 0.0f);
  const size_t first = SamplesOf(voice.start);
  Render(voice, [&](size_t i, double v) {
    // The modulo adds anything past the loop's end onto its start.
    signal[(first + i) % loopSamples] += static_cast<float>(v);
  });
}

void Normalise(Signal& signal, double peak) {
  float largest = 0.0f;
  for (float v : signal) largest = std::max(largest, std::fabs(v));
  if (largest <= 0.0f) return;
  const float scale = static_cast<float>(peak / largest);
  for (float& v : signal) v *= scale;
}

std::vector<uint8_t> ToPcm8(const Signal& signal) {
  std::vector<uint8_t> bytes(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) {
    const double v = std::clamp(static_cast<double>(signal[i]), -1.0, 1.0);
    // -1 maps to 1, 0 to 128 and +1 to 255.
    bytes[i] = static_cast<uint8_t>(std::clamp(std::lround(128.0 + v * 127.0), 0L, 255L));
  }
  return bytes;
}

std::vector<uint8_t> ToPcm16(const Signal& signal) {
  std::vector<uint8_t> bytes(signal.size() * 2);
  for (size_t i = 0; i < signal.size(); ++i) {
    const double v = std::clamp(static_cast<double>(signal[i]), -1.0, 1.0);
    const auto s = static_cast<int16_t>(std::lround(v * 32767.0));
    const auto u = static_cast<uint16_t>(s);
    bytes[2 * i] = static_cast<uint8_t>(u & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(u >> 8);
  }
  return bytes;
}

// Equal temperament: key 60 gives about 261.6 Hz.
double KeyHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }
