/*
 * Draws tones into a float buffer and converts the buffer to 16-bit samples. Tones are summed
 * without a limit, so the mix may exceed 1 until toSamples scales it by its loudest value. Noise
 * tones draw from the caller's generator, which makes their samples depend on how often it was
 * used before.
 */
#include "soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kAttackSeconds = 0.005f;
constexpr float kEdgeFadeSeconds = 0.005f;

float shape(Wave wave, float phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 0.8f : -0.8f;
    case Wave::Triangle:
      return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    case Wave::Saw:
      return 2.f * phase - 1.f;
    case Wave::Noise:
      break;
  }
  return 0.f;
}

}  // namespace

// A nonzero state never becomes zero under these shifts, while zero would stay zero forever; the
// constructor replaces a zero seed for that reason. The top 24 bits are mapped to the range: a
// state of 0x80000000 gives 2^23 / 2^23 - 1 = 0.
float NoiseSource::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
}

void addTone(std::vector<float>& mix, const Tone& tone, float pitch, NoiseSource& noise, int rate) {
  const auto first = static_cast<size_t>(std::lround(tone.at * static_cast<float>(rate)));
  const auto count = static_cast<size_t>(std::lround(tone.length * static_cast<float>(rate)));
  if (first >= mix.size() || count == 0) return;
  // Gliding in the logarithm gives equal musical steps in equal times: from 440 to 110 Hz the
  // midpoint is 220, not 275. Equal frequencies give 0 and a steady pitch.
  const float glide = std::log(tone.toHz / tone.fromHz);
  float phase = 0.f;
  float lowPass = 0.f;
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float along = static_cast<float>(i) / static_cast<float>(count);
    const float wobble = tone.wobbleDepth * std::sin(kTwoPi * tone.wobbleHz * t);
    const float hz = pitch * tone.fromHz * std::exp(glide * along) * (1.f + wobble);
    float level = tone.gain * std::exp(-tone.decay * t) * (1.f + wobble);
    // The first sample has t = 0 and so is silent; full level is reached after 5 ms.
    level *= std::min(1.f, t / kAttackSeconds);
    // The last 5 ms of a tone fade out, so that notes end cleanly inside a mix.
    level *= std::min(1.f, static_cast<float>(count - i) / (kEdgeFadeSeconds * static_cast<float>(rate)));
    float value;
    if (tone.wave == Wave::Noise) {
      // One-pole low-pass: the cut-off glides like a pitch would.
      const float k = 1.f - std::exp(-kTwoPi * hz / static_cast<float>(rate));
      // A higher cut-off gives a larger k and lets the filter follow the noise faster: 1500 Hz at
      // a rate of 22050 gives k of about 0.35.
      lowPass += k * (noise.next() - lowPass);
      value = lowPass * 1.6f;
    } else {
      // The phase is accumulated rather than computed from t, so the wave stays continuous while
      // hz changes. Taking off the whole part keeps it in the range shape expects.
      phase += hz / static_cast<float>(rate);
      phase -= std::floor(phase);
      value = shape(tone.wave, phase);
    }
    mix[first + i] += level * value;
  }
}

std::vector<int16_t> toSamples(const std::vector<float>& mix, float peak, int rate, bool fadeEdges) {
  float loudest = 0.f;
  for (const float v : mix) loudest = std::max(loudest, std::fabs(v));
  // A silent or empty mix gets scale 0, which avoids dividing by zero.
  const float scale = loudest > 0.f ? peak / loudest : 0.f;
  const size_t edge = fadeEdges ? static_cast<size_t>(kEdgeFadeSeconds * static_cast<float>(rate)) : 0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    float fade = 1.f;
    if (edge > 0) {
      const float edgeLength = static_cast<float>(edge);
      // The first and last samples get a factor of 0, and the ramps reach 1 after `edge` samples,
      // 110 at a rate of 22050.
      fade = std::min({1.f, static_cast<float>(i) / edgeLength, static_cast<float>(mix.size() - 1 - i) / edgeLength});
    }
    const float v = std::clamp(mix[i] * scale * fade, -1.f, 1.f);
    // Full scale is 32767 on both sides, so -1 becomes -32767 and the conversion cannot overflow.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.f));
  }
  return out;
}

uint32_t nameHash(const char* text) {
  uint32_t h = 2166136261u;
  for (const char* c = text; *c; ++c) {
    // The cast makes bytes above 127 hash alike whether char is signed or not.
    h ^= static_cast<uint8_t>(*c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace soundgen
