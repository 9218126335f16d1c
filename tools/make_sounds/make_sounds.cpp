// Writes the game's sound set into a folder (assets/audio/ by default): short effects and three
// music loops, synthesised from oscillators, filtered noise and envelopes. Everything is
// deterministic (fixed noise seed), so running it again reproduces the committed files exactly.
//
//   make_sounds [OUTPUT_DIR]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"

namespace {

// Mono 16-bit: effects at 22050 Hz, music at 16000 Hz (soft tones lose nothing and the three loops
// stay under 1.5 MB). The rate of the sound being made:
int kRate = 22050;
constexpr float kTau = 6.28318530718f;

enum class Wave { Sine, Square, Triangle, Saw };

// Mono mix of one sound as float samples at `kRate`. Values may pass 1.0 while layers add up,
// since `finish` scales the whole buffer afterwards.
struct Buffer {
  std::vector<float> s;
  // Only grows, filling with silence, so a layer that ends early never cuts what an earlier layer
  // wrote past it.
  void ensure(std::size_t n) {
    if (s.size() < n) s.resize(n, 0.f);
  }
};

// Attack ramp, then a decay shaped by `curve` (1 linear, higher falls faster) reaching 0 at the end.
float envelope(float t, float dur, float attack, float curve) {
  // Outside the note the gain is 0. This also keeps the base of `pow` below positive, since a
  // negative base with a fractional `curve` gives NaN, and a zero `dur` returns before the
  // division.
  if (t < 0 || t >= dur) return 0;
  float a = attack > 0 ? std::min(t / attack, 1.f) : 1.f;
  // The decay already runs during the attack, so the peak stays a little under 1: with `dur` 0.7,
  // `attack` 0.3 and `curve` 1 it is 1 - 0.3/0.7, about 0.57, at 0.3 s.
  return a * std::pow(1.f - t / dur, curve);
}

// `phase` counts cycles, not radians, and only its fraction matters. Sine starts at 0, but square,
// triangle and saw start away from it (0.6, 1 and -0.7), so a short attack ramp is what keeps
// their onset from clicking.
float oscillator(Wave w, float phase) {
  float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;  // squares sound louder; level them down
    case Wave::Triangle: return 4.f * std::fabs(p - 0.5f) - 1.f;
    case Wave::Saw: return (2.f * p - 1.f) * 0.7f;
  }
  return 0;
}

// The sound table fills this by position, so the field order is part of its meaning:
// {Wave::Square, 1800, 900, 0.4f, 0.001f, 3} is a sweep from 1800 to 900 Hz at amplitude 0.4, with
// a 1 ms attack and curve 3. Reordering fields would silently change the sounds.
struct Tone {
  Wave wave = Wave::Sine;
  float f0 = 440, f1 = 0;  // f1 > 0: exponential sweep from f0 to f1
  float amp = 0.5f, attack = 0.005f, curve = 1.f;
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
};

// Adds one note to the buffer, growing it when needed; times are in seconds and become sample
// counts at the current `kRate`. Overlapping calls mix because samples are added, not overwritten.
void tone(Buffer& b, float start, float dur, const Tone& t) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto n = static_cast<std::size_t>(dur * kRate);
  b.ensure(first + n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / kRate;
    // The sweep moves by equal ratios, as pitch is heard: from 1800 to 900 Hz the halfway point is
    // about 1273 Hz, not 1350.
    float f = t.f1 > 0 ? t.f0 * std::pow(t.f1 / t.f0, time / dur) : t.f0;
    if (t.vibratoHz > 0) f *= 1.f + t.vibratoDepth * std::sin(kTau * t.vibratoHz * time);
    // Adding up the phase step by step keeps the wave continuous while sweep and vibrato change
    // `f`; computing it as `f * time` would bend the pitch wrongly. The sum is a double so that
    // long notes do not drift.
    phase += f / kRate;
    b.s[first + i] += t.amp * envelope(time, dur, t.attack, t.curve) * oscillator(t.wave, static_cast<float>(phase));
  }
}

// Xorshift32 with a fixed seed per call: the same noise every run.
struct Noise {
  std::uint32_t x;
  // Xorshift never leaves the state 0, so a zero seed would give a constant instead of noise; 1
  // replaces it.
  explicit Noise(std::uint32_t seed) : x(seed ? seed : 1) {}
  float next() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero: -1
    // to 1.
    return static_cast<float>(x) / 2147483648.f - 1.f;
  }
};

// Also filled by position: both cutoffs in Hz, then amplitude, attack, curve and seed. Layers with
// different seeds get different noise.
struct Hiss {
  float cutoff0 = 4000, cutoff1 = 0;  // one-pole low-pass, swept when cutoff1 > 0
  float amp = 0.5f, attack = 0.002f, curve = 2.f;
  std::uint32_t seed = 7;
};

// Adds a burst of filtered noise, mixed in the same way as `tone`. The generator is local, so a
// burst depends only on its own seed and not on which sounds were made before it.
void hiss(Buffer& b, float start, float dur, const Hiss& h) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto n = static_cast<std::size_t>(dur * kRate);
  b.ensure(first + n);
  Noise noise(h.seed);
  float y = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / kRate;
    float fc = h.cutoff1 > 0 ? h.cutoff0 * std::pow(h.cutoff1 / h.cutoff0, time / dur) : h.cutoff0;
    // One-pole low-pass: a = 1 - e^(-2π fc / rate).
    float a = 1.f - std::exp(-kTau * fc / kRate);
    // `y` carries the filter's state from sample to sample, so a moving cutoff changes the colour
    // without a jump. A low cutoff also makes the noise quieter: 400 Hz at 22050 Hz gives `a` of
    // about 0.11, 9000 Hz at 16000 Hz about 0.97.
    y += a * (noise.next() - y);
    b.s[first + i] += h.amp * envelope(time, dur, h.attack, h.curve) * y;
  }
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz and 72 about 523 Hz.
float midiHz(int note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }

// A part of a loop: notes as (midi note or -1 for a rest, length in beats).
struct Note {
  int pitch;
  float beats;
};

// Plays the notes one after another. `voice` is a copy whose `f0` is replaced for each note, which
// is why callers pass 0 there; its `f1` of 0 means no sweep.
void part(Buffer& b, float bpm, const std::vector<Note>& notes, Tone voice, float gate = 0.9f) {
  float beat = 60.f / bpm, t = 0;
  for (const Note& n : notes) {
    float len = n.beats * beat;
    if (n.pitch >= 0) {
      voice.f0 = midiHz(n.pitch);
      tone(b, t, len * gate, voice);
    }
    // Time moves on by the full length, for rests too, while the note sounds only for the `gate`
    // share. At 104 bpm a beat is 0.577 s and a gate of 0.9 sounds 0.519 s of it.
    t += len;
  }
}

// Each pattern character is one eighth note, `x` for a hit, and the pattern repeats over the whole
// part, so it needs at least one character. With eight characters it spans a 4-beat bar:
// "x...x..." hits beats 1 and 3, "..x...x." beats 2 and 4.
void drums(Buffer& b, float bpm, int beats, const std::string& kick, const std::string& hat) {
  float step = 60.f / bpm / 2;  // eighth notes
  for (int i = 0; i < beats * 2; ++i) {
    float t = i * step;
    if (kick[i % kick.size()] == 'x') tone(b, t, 0.12f, {Wave::Sine, 110, 45, 0.55f, 0.001f, 2.f});
    if (hat[i % hat.size()] == 'x') hiss(b, t, 0.05f, {9000, 0, 0.12f, 0.001f, 3.f, 11u + static_cast<std::uint32_t>(i)});
  }
}

// A recipe, not audio: `make` runs later, from `main`, once `kRate` has been set to `rate`.
struct Sound {
  std::string name;
  float length;  // the file's exact length (loops must not be padded)
  std::function<void(Buffer&)> make;
  int rate = 22050;
};

std::vector<Sound> soundSet() {
  std::vector<Sound> v;
  // Adds an effect at the default 22050 Hz. The reference to `v` is fine because `fx` is used only
  // while this function runs; the stored recipes must hold their own values, since they run after
  // it returns.
  auto fx = [&](std::string name, float len, std::function<void(Buffer&)> f) { v.push_back({std::move(name), len, std::move(f)}); };

  // Interface.
  fx("click", 0.06f, [](Buffer& b) { tone(b, 0, 0.06f, {Wave::Square, 1800, 900, 0.4f, 0.001f, 3}); });
  fx("button_start", 0.22f, [](Buffer& b) {
    tone(b, 0, 0.1f, {Wave::Square, midiHz(72), 0, 0.35f, 0.002f, 1.5f});
    tone(b, 0.09f, 0.13f, {Wave::Square, midiHz(79), 0, 0.35f, 0.002f, 1.5f});
  });
  // Coins: the bright two-note pickup, three pitches so repeats do not sound identical.
  for (int k = 0; k < 3; ++k)
    fx("coin_" + std::to_string(k + 1), 0.35f, [k](Buffer& b) {
      // `k` is captured by value because the loop is over when this runs. The pairs are notes 83
      // and 88, 85 and 90, 87 and 92: the same interval, two semitones higher each time.
      tone(b, 0, 0.07f, {Wave::Square, midiHz(83 + 2 * k), 0, 0.3f, 0.001f, 0.5f});
      tone(b, 0.07f, 0.28f, {Wave::Square, midiHz(88 + 2 * k), 0, 0.3f, 0.001f, 1.5f});
    });
  fx("win", 1.6f, [](Buffer& b) {
    int arp[] = {60, 64, 67, 72, 76, 79};
    for (int i = 0; i < 6; ++i) tone(b, i * 0.09f, 0.3f, {Wave::Square, midiHz(arp[i]), 0, 0.25f, 0.003f, 1.2f});
    // The held top note and the bass under it enter at 0.6 s, while the last arpeggio note (0.45
    // to 0.75 s) is still sounding.
    tone(b, 0.6f, 1.0f, {Wave::Square, midiHz(84), 0, 0.25f, 0.01f, 1.5f, 6, 0.01f});
    tone(b, 0.6f, 1.0f, {Wave::Triangle, midiHz(48), 0, 0.4f, 0.01f, 1.5f});
  });
  fx("lose", 1.4f, [](Buffer& b) {
    int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) tone(b, i * 0.3f, 0.3f, {Wave::Triangle, midiHz(notes[i]), 0, 0.45f, 0.01f, 0.7f});
    tone(b, 0.9f, 0.5f, {Wave::Triangle, midiHz(64), midiHz(60), 0.45f, 0.01f, 1.2f, 5, 0.02f});
  });

  // Liquids and stones.
  fx("lava_appear", 0.9f, [](Buffer& b) {
    hiss(b, 0, 0.9f, {400, 150, 0.8f, 0.05f, 1.2f, 3});
    // `i % 3` varies the starting pitches, 120, 145, 170, 120 and 145 Hz, each rising to 220 Hz.
    for (int i = 0; i < 5; ++i) tone(b, 0.1f + i * 0.14f, 0.1f, {Wave::Sine, 120.f + 25 * (i % 3), 220, 0.25f, 0.005f, 2});
  });
  fx("lava_on_water", 0.7f, [](Buffer& b) { hiss(b, 0, 0.7f, {6000, 1500, 0.5f, 0.01f, 1.5f, 5}); });
  fx("stone_appear", 0.3f, [](Buffer& b) {
    tone(b, 0, 0.3f, {Wave::Sine, 140, 60, 0.6f, 0.001f, 2});
    hiss(b, 0, 0.12f, {1200, 0, 0.3f, 0.001f, 3, 9});
  });
  fx("water", 0.5f, [](Buffer& b) {
    float at[] = {0, 0.09f, 0.2f, 0.31f};
    for (int i = 0; i < 4; ++i) tone(b, at[i], 0.09f, {Wave::Sine, 500.f + 120 * i, 1100.f + 150 * i, 0.35f, 0.003f, 1.5f});
  });

  // Pins and ropes.
  fx("cut_rope", 0.25f, [](Buffer& b) { hiss(b, 0, 0.25f, {1500, 8000, 0.6f, 0.01f, 1.5f, 13}); });
  fx("move_stick", 0.3f, [](Buffer& b) {
    tone(b, 0, 0.3f, {Wave::Triangle, 300, 700, 0.35f, 0.01f, 1});
    hiss(b, 0, 0.3f, {2500, 0, 0.15f, 0.02f, 1, 17});
  });
  fx("move_stick_click", 0.05f, [](Buffer& b) { tone(b, 0, 0.05f, {Wave::Square, 600, 300, 0.4f, 0.001f, 3}); });
  fx("found_other_stick", 0.35f, [](Buffer& b) {
    tone(b, 0, 0.15f, {Wave::Sine, midiHz(81), 0, 0.4f, 0.002f, 1});
    tone(b, 0.12f, 0.23f, {Wave::Sine, midiHz(86), 0, 0.4f, 0.002f, 1.5f});
  });

  // Explosions: low-passed noise over a falling thump; three sizes.
  auto boom = [](float len, float thump, std::uint32_t seed) {
    // Captures by value, since the parameters are gone by the time the recipe runs. `len` should
    // equal the length given to `fx`: `finish` cuts anything longer and fills anything shorter
    // with silence.
    return [=](Buffer& b) {
      tone(b, 0, len * 0.6f, {Wave::Sine, thump, 35, 0.7f, 0.001f, 1.5f});
      hiss(b, 0, len, {3000, 120, 0.9f, 0.002f, 1.6f, seed});
    };
  };
  fx("explosion", 1.0f, boom(1.0f, 90, 21));
  fx("mine_explode", 1.1f, boom(1.1f, 70, 22));
  fx("fireball_explode", 0.7f, boom(0.7f, 120, 23));
  fx("mine_active", 0.5f, [](Buffer& b) {
    for (int i = 0; i < 2; ++i) tone(b, i * 0.25f, 0.12f, {Wave::Square, 1400, 0, 0.3f, 0.002f, 0.5f});
  });

  // Items.
  fx("take_sword", 0.6f, [](Buffer& b) {
    // The two partials are not in a whole-number ratio (2120 / 1320 is about 1.6), which gives a
    // metallic ring; the upper one has the steeper curve and fades first.
    tone(b, 0, 0.6f, {Wave::Sine, 1320, 0, 0.35f, 0.001f, 2, 7, 0.004f});
    tone(b, 0, 0.6f, {Wave::Sine, 2120, 0, 0.2f, 0.001f, 3});
  });
  fx("open_chest", 0.7f, [](Buffer& b) {
    tone(b, 0, 0.3f, {Wave::Saw, 180, 240, 0.3f, 0.02f, 1, 25, 0.05f});
    int sparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) tone(b, 0.3f + i * 0.07f, 0.18f, {Wave::Sine, midiHz(sparkle[i]), 0, 0.25f, 0.002f, 1.5f});
  });
  fx("use_holy_water", 0.6f, [](Buffer& b) {
    int up[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) tone(b, i * 0.06f, 0.3f, {Wave::Sine, midiHz(up[i]), 0, 0.22f, 0.002f, 1.5f});
  });
  fx("teleport", 0.6f, [](Buffer& b) { tone(b, 0, 0.6f, {Wave::Sine, 300, 1800, 0.4f, 0.02f, 0.8f, 18, 0.06f}); });
  fx("hammer_build", 0.5f, [](Buffer& b) {
    for (int i = 0; i < 2; ++i) {
      tone(b, i * 0.22f, 0.2f, {Wave::Square, 900, 700, 0.25f, 0.001f, 3});
      // A seed per blow, 31 and 32, so the two knocks differ slightly.
      hiss(b, i * 0.22f, 0.06f, {5000, 0, 0.3f, 0.001f, 3, 31u + static_cast<std::uint32_t>(i)});
    }
  });

  // Fighters.
  fx("melee_attack", 0.25f, [](Buffer& b) {
    hiss(b, 0, 0.15f, {1000, 6000, 0.45f, 0.01f, 1, 41});
    tone(b, 0.12f, 0.13f, {Wave::Sine, 160, 80, 0.5f, 0.001f, 2});
  });
  fx("punch", 0.2f, [](Buffer& b) {
    tone(b, 0, 0.2f, {Wave::Sine, 180, 60, 0.7f, 0.001f, 2.5f});
    hiss(b, 0, 0.05f, {2500, 0, 0.4f, 0.001f, 3, 43});
  });
  fx("enemy_shoot", 0.25f, [](Buffer& b) { tone(b, 0, 0.25f, {Wave::Square, 1600, 300, 0.3f, 0.001f, 1.5f}); });
  fx("enemy_die", 0.5f, [](Buffer& b) { tone(b, 0, 0.5f, {Wave::Square, 500, 90, 0.3f, 0.005f, 1.2f, 12, 0.05f}); });
  fx("dragon_attack", 0.8f, [](Buffer& b) {
    tone(b, 0, 0.8f, {Wave::Saw, 110, 70, 0.35f, 0.05f, 1, 9, 0.08f});
    hiss(b, 0.1f, 0.7f, {2500, 700, 0.4f, 0.05f, 1.2f, 47});
  });
  fx("dragon_death", 1.2f, [](Buffer& b) {
    tone(b, 0, 1.2f, {Wave::Saw, 160, 40, 0.4f, 0.02f, 1.2f, 6, 0.1f});
    hiss(b, 0, 0.6f, {1200, 300, 0.3f, 0.01f, 1.5f, 53});
  });
  // Vibrato at 30 Hz and 12 percent is too fast to follow as a wobble and is heard as roughness.
  fx("wolf_attack", 0.45f, [](Buffer& b) { tone(b, 0, 0.45f, {Wave::Saw, 150, 110, 0.4f, 0.02f, 1, 30, 0.12f}); });
  fx("wolf_die", 0.7f, [](Buffer& b) { tone(b, 0, 0.7f, {Wave::Triangle, 700, 250, 0.45f, 0.02f, 1.2f, 7, 0.03f}); });

  // Hero and princess.
  fx("hero_jump_win", 0.4f, [](Buffer& b) { tone(b, 0, 0.4f, {Wave::Square, 250, 900, 0.3f, 0.005f, 1.2f}); });
  fx("hero_cry", 0.9f, [](Buffer& b) { tone(b, 0, 0.9f, {Wave::Triangle, 620, 380, 0.4f, 0.03f, 1, 6, 0.05f}); });
  fx("hero_die", 0.8f, [](Buffer& b) { tone(b, 0, 0.8f, {Wave::Square, 660, 110, 0.3f, 0.005f, 1}); });
  fx("hero_die_fire", 0.9f, [](Buffer& b) {
    // The same fall as `hero_die`, with a hiss laid over it that outlasts it by 0.1 s.
    tone(b, 0, 0.8f, {Wave::Square, 660, 110, 0.25f, 0.005f, 1});
    hiss(b, 0, 0.9f, {5000, 900, 0.35f, 0.01f, 1.3f, 59});
  });
  fx("scared_player", 0.6f, [](Buffer& b) { tone(b, 0, 0.6f, {Wave::Triangle, 520, 0, 0.4f, 0.01f, 1, 14, 0.06f}); });
  fx("think_way", 0.5f, [](Buffer& b) {
    tone(b, 0, 0.5f, {Wave::Sine, midiHz(88), 0, 0.4f, 0.002f, 2});
    tone(b, 0, 0.5f, {Wave::Sine, midiHz(100), 0, 0.15f, 0.002f, 3});
  });
  fx("zoom_in_house", 0.7f, [](Buffer& b) { hiss(b, 0, 0.7f, {300, 3000, 0.5f, 0.3f, 1, 61}); });
  fx("princess_appear", 0.6f, [](Buffer& b) {
    int up[] = {76, 79, 83, 88};
    for (int i = 0; i < 4; ++i) tone(b, i * 0.08f, 0.28f, {Wave::Sine, midiHz(up[i]), 0, 0.3f, 0.002f, 1.3f});
  });
  fx("princess_save", 0.9f, [](Buffer& b) {
    int up[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) tone(b, i * 0.12f, 0.4f, {Wave::Square, midiHz(up[i]), 0, 0.22f, 0.003f, 1.2f});
  });
  fx("princess_die", 0.9f, [](Buffer& b) { tone(b, 0, 0.9f, {Wave::Sine, 900, 200, 0.4f, 0.01f, 1, 5, 0.04f}); });

  // Music loops: whole bars, every note ending inside the loop, so the end joins the start.
  v.push_back({"music_menu", 8 * 4 * 60.f / 104, [](Buffer& b) {
                 const float bpm = 104;
                 // The lengths, rests included, add up to 32 beats, the 8 bars of 4 in the loop's
                 // length (about 18.46 s). An edit must keep that total, or the melody is cut or
                 // leaves a gap before the loop restarts.
                 part(b, bpm, {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 1}, {77, 1}, {81, 2},
                               {79, 1}, {76, 1}, {72, 1}, {74, 1}, {76, 2}, {-1, 2},
                               {72, 1}, {76, 1}, {79, 1}, {84, 1}, {83, 1}, {79, 1}, {77, 2},
                               {76, 1}, {74, 1}, {71, 1}, {74, 1}, {72, 3}, {-1, 1}},
                      {Wave::Triangle, 0, 0, 0.3f, 0.01f, 1.2f, 5, 0.006f});
                 std::vector<Note> bass;
                 for (int bar = 0; bar < 8; ++bar) {
                   int root = (bar % 4 == 1) ? 50 : (bar % 4 == 3) ? 43 : 48;
                   // Two half-bar notes, the root and the fifth above it: 48 and 55 in the first
                   // bar.
                   bass.insert(bass.end(), {{root, 2}, {root + 7, 2}});
                 }
                 part(b, bpm, bass, {Wave::Sine, 0, 0, 0.35f, 0.01f, 1});
               }, 16000});
  v.push_back({"music_gameplay", 8 * 4 * 60.f / 132, [](Buffer& b) {
                 const float bpm = 132;
                 std::vector<Note> lead = {{69, 0.5f}, {72, 0.5f}, {76, 1}, {74, 0.5f}, {72, 0.5f}, {71, 1},
                                           {69, 0.5f}, {71, 0.5f}, {72, 1}, {71, 1}, {67, 1},
                                           {69, 0.5f}, {72, 0.5f}, {76, 1}, {79, 0.5f}, {77, 0.5f}, {76, 1},
                                           {74, 0.5f}, {72, 0.5f}, {71, 1}, {69, 2}};
                 lead.insert(lead.end(), lead.begin(), lead.end());
                 part(b, bpm, lead, {Wave::Square, 0, 0, 0.16f, 0.005f, 1.5f}, 0.8f);
                 std::vector<Note> bass;
                 const int roots[] = {45, 41, 43, 40};
                 for (int bar = 0; bar < 8; ++bar)
                   for (int k = 0; k < 4; ++k) bass.push_back({roots[bar % 4] + (k % 2 ? 12 : 0), 1});
                 part(b, bpm, bass, {Wave::Triangle, 0, 0, 0.4f, 0.005f, 1.2f}, 0.7f);
                 // 32 beats cover the 8 bars, so kick and hat run to the end of the loop.
                 drums(b, bpm, 32, "x...x...", "..x...x.");
               }, 16000});
  v.push_back({"music_castle", 8 * 3 * 60.f / 108, [](Buffer& b) {
                 const float bpm = 108;  // a waltz: 3 beats a bar
                 part(b, bpm, {{67, 2}, {72, 1}, {71, 2}, {69, 1}, {67, 2}, {64, 1}, {65, 3},
                               {69, 2}, {72, 1}, {74, 2}, {72, 1}, {71, 3}, {67, 3}},
                      {Wave::Sine, 0, 0, 0.3f, 0.02f, 1, 5, 0.008f});
                 std::vector<Note> accomp;
                 const int roots[] = {48, 53, 55, 48, 53, 50, 55, 55};
                 // One bar per root: the bass note, then two higher notes, so 48 is followed by 64
                 // and 67.
                 for (int r : roots) accomp.insert(accomp.end(), {{r, 1}, {r + 16, 1}, {r + 19, 1}});
                 part(b, bpm, accomp, {Wave::Triangle, 0, 0, 0.22f, 0.005f, 1.5f}, 0.8f);
               }, 16000});
  return v;
}

// Peak-normalises to -1 dBFS with a soft clip for safety, and writes 16-bit samples.
std::vector<std::int16_t> finish(Buffer& b, std::size_t frames) {
  // Sets the exact length before the peak is measured, so a tail that is cut off does not count
  // towards the level.
  b.s.resize(frames, 0.f);
  float peak = 0;
  for (float x : b.s) peak = std::max(peak, std::fabs(x));
  // Every sound is scaled to the same peak, so the `amp` values balance layers within a sound but
  // do not set its loudness against others. A silent buffer keeps a gain of 1 instead of dividing
  // by zero.
  float gain = peak > 0 ? 0.89f / peak : 1.f;
  std::vector<std::int16_t> out(frames);
  // `tanh` bends the loud parts gently. The loudest sample, 0.89 after the gain, becomes
  // tanh(0.979) / tanh(1.1), about 0.94, and so roughly 30100, inside the 16-bit range.
  for (std::size_t i = 0; i < frames; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::tanh(b.s[i] * gain * 1.1f) / std::tanh(1.1f) * 32000.f));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "assets/audio";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::uintmax_t total = 0;
  for (auto& sound : soundSet()) {
    // Must come before `make`, because `tone` and `hiss` read `kRate` to place samples; `finish`
    // and the file header below have to use the same rate, or pitch and length would be off.
    kRate = sound.rate;
    Buffer b;
    sound.make(b);
    auto samples = finish(b, static_cast<std::size_t>(std::lround(sound.length * kRate)));
    std::string error;
    auto file = dir / (sound.name + ".wav");
    // The first failed write ends the run with status 1; files written before it stay in the
    // folder.
    if (!engine::writeWav(file, samples, sound.rate, 1, &error)) {
      std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
      return 1;
    }
    total += std::filesystem::file_size(file);
  }
  // Calling `soundSet` again only rebuilds the list for its count; no audio is made.
  std::printf("make_sounds: wrote %zu sounds (%ju bytes) to %s\n", soundSet().size(), total, dir.string().c_str());
  return 0;
}
