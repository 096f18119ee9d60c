/*
 * Defines the default sound effects as lists of synthesiser voices and turns them into WAV bytes.
 * Small helpers build a voice from a pitch sweep, a MIDI key or noise, or add vibrato to one.
 * Build lists every effect with its path under wave\, made once behind DefaultSoundEffects.
 * FindSoundEffect looks an effect up by path. RenderSoundEffect mixes and normalises its voices,
 * and SoundEffectWave encodes the result as 8-bit mono.
 */
#include "tools/generator/media_sounds.h"

#include "tools/generator/media_wave.h"

namespace {

// Envelopes of the effects.
constexpr Envelope kClick = {0.001, 0.0, 1.0, 0.008};
// Fields are attack, decay, sustain and release. kClick and kHold have no decay and hold full
// level; kRing and kBurst decay to silence.
constexpr Envelope kPluck = {0.002, 0.12, 0.35, 0.03};
constexpr Envelope kRing = {0.003, 0.35, 0.0, 0.06};
constexpr Envelope kHold = {0.004, 0.0, 1.0, 0.05};
constexpr Envelope kBurst = {0.001, 0.18, 0.0, 0.05};

// A voice swept exponentially from `from` to `to` hertz; seed and vibrato keep Voice's defaults.
Voice Tone(Waveform wave, double start, double length, double from, double to, double volume,
           Envelope envelope) {
  Voice v;
  v.wave = wave;
  v.start = start;
  v.length = length;
  v.from = from;
  v.to = to;
  v.volume = volume;
  v.envelope = envelope;
  return v;
}

// A fixed pitch from a MIDI key; 88 gives about 1319 Hz.
Voice Note(Waveform wave, double start, double length, double key, double volume,
           Envelope envelope) {
  return Tone(wave, start, length, KeyHz(key), KeyHz(key), volume, envelope);
}

// The hertz range sets how often the held noise value changes, and the seed picks the pattern, so
// different seeds give different bursts.
Voice Noise(double start, double length, double fromHz, double toHz, double volume,
            Envelope envelope, uint32_t seed) {
  Voice v = Tone(Waveform::kNoise, start, length, fromHz, toHz, volume, envelope);
  v.seed = seed;
  return v;
}

// Takes the voice by value and returns the changed copy, so it can wrap a Tone or Note call
// directly.
Voice Wobble(Voice v, double hz, double semitones) {
  v.vibratoHz = hz;
  v.vibratoDepth = semitones;
  return v;
}

// Notes one after another from `start`, each `step` seconds apart and sounding `length`.
void Arpeggio(std::vector<Voice>& voices, Waveform wave, double start, double step,
              double length, const std::vector<int>& keys, double volume, Envelope envelope) {
  // For Menu, keys 72, 76, 79 and 84 start at 0, 0.035, 0.07 and 0.105 s and each sounds 0.06 s,
  // so neighbours overlap and the effect lasts 0.165 s.
  for (size_t i = 0; i < keys.size(); ++i) {
    voices.push_back(Note(wave, start + step * double(i), length, keys[i], volume, envelope));
  }
}

std::vector<SoundEffect> Build() {
  using W = Waveform;
  std::vector<SoundEffect> effects;
  auto add = [&](const char* path, std::vector<Voice> voices) {
    effects.push_back({path, std::move(voices)});
  };

  // Menus: a short high blip for the cursor, a rising two-note chime to decide, a falling
  // one to cancel, a low detuned buzz to refuse.
  add("wave\\Cursor.wav", {Note(W::kPulse, 0, 0.035, 88, 0.5, kClick)});
  add("wave\\Decide.wav",
      {Note(W::kSquare, 0, 0.06, 83, 0.45, kClick), Note(W::kSquare, 0.055, 0.16, 88, 0.45, kPluck)});
  add("wave\\Cancel.wav", {Tone(W::kSquare, 0, 0.13, 660, 300, 0.45, kPluck)});
  // Two voices a few hertz apart, 110→104 against 117→110, make the low buzz.
  add("wave\\Error.wav",
      {Tone(W::kSquare, 0, 0.28, 110, 104, 0.4, kHold), Tone(W::kSaw, 0, 0.28, 117, 110, 0.35, kHold)});
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kPulse, 0, 0.035, 0.06, {72, 76, 79, 84}, 0.4, kPluck);
    add("wave\\Menu.wav", v);
  }
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kTriangle, 0, 0.09, 0.45, {84, 91, 96}, 0.6, kRing);
    add("wave\\Save.wav", v);
  }
  add("wave\\Page.wav", {Noise(0, 0.09, 9000, 2500, 0.35, kPluck, 7),
                         Tone(W::kTriangle, 0, 0.05, 900, 1400, 0.3, kClick)});

  // Play: hurt, a miss and defeated enemies.
  add("wave\\Damage.wav", {Wobble(Tone(W::kSquare, 0, 0.22, 520, 120, 0.45, kPluck), 30, 1.5),
                           Noise(0, 0.12, 4000, 1200, 0.3, kBurst, 11)});
  // The 0.2 s release fades the end of both 0.9 s falling sweeps.
  add("wave\\Miss.wav", {Wobble(Tone(W::kSquare, 0, 0.9, 700, 90, 0.45, {0.004, 0.0, 1.0, 0.2}), 7, 0.8),
                         Tone(W::kTriangle, 0, 0.9, 350, 45, 0.35, {0.004, 0.0, 1.0, 0.2})});
  add("wave\\EnemyDown.wav", {Noise(0, 0.32, 5000, 300, 0.55, kBurst, 23),
                              Tone(W::kSquare, 0, 0.18, 320, 60, 0.3, kPluck)});
  add("wave\\BlockJump.wav", {Wobble(Tone(W::kTriangle, 0, 0.2, 180, 760, 0.6, kPluck), 18, 0.7)});

  // Messages and warnings.
  add("wave\\Notice.wav",
      {Note(W::kSine, 0, 0.25, 91, 0.5, kRing), Note(W::kSine, 0.09, 0.4, 96, 0.5, kRing)});
  add("wave\\Message.wav", {Note(W::kPulse, 0, 0.02, 96, 0.35, kClick)});
  add("wave\\Warning.wav", {Note(W::kSquare, 0, 0.12, 81, 0.45, kHold)});

  // Results: the clear, the extra life and the ranking entry.
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kSquare, 0, 0.09, 0.12, {72, 76, 79}, 0.35, kPluck);
    // The closing chord enters at 0.27 s, overlapping the last 0.03 s of the third arpeggio note
    // (0.18 s + 0.12 s).
    v.push_back(Note(W::kSquare, 0.27, 0.7, 84, 0.4, {0.004, 0.25, 0.6, 0.25}));
    v.push_back(Note(W::kTriangle, 0.27, 0.7, 76, 0.35, {0.004, 0.25, 0.6, 0.25}));
    add("wave\\Clear.wav", v);
  }
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kPulse, 0, 0.055, 0.07, {84, 88, 91, 96, 100, 103}, 0.4, kPluck);
    add("wave\\OneUp.wav", v);
  }
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kTriangle, 0, 0.1, 0.5, {79, 84, 88}, 0.55, kRing);
    v.push_back(Note(W::kSine, 0.2, 0.5, 100, 0.25, kRing));
    add("wave\\Ranking.wav", v);
  }

  // The sound database: jump, shots, pick-ups, healing and the goal.
  add("wave\\Jump.wav", {Tone(W::kPulse, 0, 0.16, 280, 900, 0.45, kPluck)});
  add("wave\\Shot.wav", {Tone(W::kPulse, 0, 0.09, 1800, 420, 0.4, kPluck),
                         Noise(0, 0.04, 11025, 6000, 0.2, kClick, 31)});
  add("wave\\EnemyShot.wav", {Tone(W::kSquare, 0, 0.13, 760, 190, 0.4, kPluck)});
  add("wave\\Item.wav",
      {Note(W::kPulse, 0, 0.05, 83, 0.4, kClick), Note(W::kPulse, 0.05, 0.18, 88, 0.4, kPluck)});
  {
    std::vector<Voice> v;
    // Rising notes start every 0.06 s and ring 0.3 s each, so all five overlap near 0.24 s.
    for (size_t i = 0; i < 5; ++i) {
      const int keys[] = {72, 76, 79, 84, 88};
      v.push_back(Wobble(Note(W::kTriangle, 0.06 * double(i), 0.3, keys[i], 0.4, kRing), 9, 0.3));
    }
    add("wave\\Heal.wav", v);
  }
  {
    std::vector<Voice> v;
    Arpeggio(v, W::kSquare, 0, 0.1, 0.13, {79, 84, 88, 91}, 0.35, kPluck);
    const Envelope tail = {0.004, 0.4, 0.5, 0.35};
    // The arpeggio's last note runs from 0.3 to 0.43 s, so this held chord at 0.4 s overlaps it;
    // all three chord voices share `tail`.
    v.push_back(Wobble(Note(W::kSquare, 0.4, 0.9, 96, 0.35, tail), 6, 0.2));
    v.push_back(Note(W::kTriangle, 0.4, 0.9, 88, 0.35, tail));
    v.push_back(Note(W::kTriangle, 0.4, 0.9, 72, 0.35, tail));
    add("wave\\Goal.wav", v);
  }
  return effects;
}

}  // namespace

const std::vector<SoundEffect>& DefaultSoundEffects() {
  // Built on the first call only; pointers returned by FindSoundEffect point into this vector and
  // stay valid for the run.
  static const std::vector<SoundEffect> effects = Build();
  return effects;
}

const SoundEffect* FindSoundEffect(const std::string& path) {
  for (const SoundEffect& effect : DefaultSoundEffects()) {
    // An exact, case-sensitive comparison with the stored path, backslashes included.
    if (path == effect.path) return &effect;
  }
  return nullptr;
}

Signal RenderSoundEffect(const SoundEffect& effect) {
  // Starts empty: each MixVoice grows it, so the length is the latest voice end.
  Signal signal;
  for (const Voice& voice : effect.voices) MixVoice(signal, voice);
  Normalise(signal, 0.9);
  return signal;
}

std::vector<uint8_t> SoundEffectWave(const SoundEffect& effect) {
  // One byte per mono sample, so EncodeWave's frame-size check always passes here.
  return EncodeWave(ToPcm8(RenderSoundEffect(effect)), kSynthRate, 8, 1);
}
