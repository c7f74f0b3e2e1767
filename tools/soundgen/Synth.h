#pragma once
// The voice everything is drawn with: a tone of one wave shape gliding from one pitch to another
// (for noise, from one low-pass cut-off to another), with an optional wobble of its pitch and loudness,
// a 5 ms attack and an exponential decay, mixed into a buffer at its start time. Noise comes from a
// generator seeded per sound, so the same sound always gets the same samples.
#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Tone {
  float at;        // start, seconds
  float length;    // seconds
  Wave wave;
  float fromHz;    // pitch (noise: cut-off) at the start
  float toHz;      // ... and at the end, gliding exponentially
  float gain;      // peak amplitude, 0..1
  float decay;     // per second; 0 holds the level
  float wobbleHz = 0;
  float wobbleDepth = 0;  // relative: 0.05 bends the pitch and the level by 5 %
};

// A small deterministic generator (xorshift32) for noise.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1].
  float next();

 private:
  uint32_t state_;
};

// Adds the tone to `mix` (samples at `rate` per second, as floats); the tone is cut at the end of the
// buffer. `pitch` scales every frequency of the tone.
void addTone(std::vector<float>& mix, const Tone& tone, float pitch, NoiseSource& noise, int rate);

// The mix as 16-bit samples, scaled so that its peak stands at `peak` of full scale (silence stays
// silence); with `fadeEdges`, 5 ms fades at both ends so that no effect starts or stops with a click
// (a loop goes without, so that its seam stays whole).
std::vector<int16_t> toSamples(const std::vector<float>& mix, float peak, int rate, bool fadeEdges);

// FNV-1a of a name: the seed of a sound's noise and its small change of pitch.
uint32_t nameHash(const char* text);

}  // namespace soundgen
