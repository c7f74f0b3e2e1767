/*
 * Turns an effect kind and a file path into finished samples. The kind is looked up in a fixed
 * table of tones. Rendering then allocates a float buffer of the recipe's length, adds each tone
 * to it through addTone, and has toSamples scale and fade the sum. The path's hash supplies both
 * the pitch factor and the noise seed, so the result depends only on the recipe and the path.
 */
#include "soundgen/Recipes.h"

#include "soundgen/WavFile.h"

namespace soundgen {

namespace {

// Every effect that isn't silent is scaled to this peak after mixing. The gains in the table
// therefore set only the balance of tones within one recipe: doubling all gains of a recipe does
// not make it louder.
constexpr float kEffectPeak = 0.7f;
using W = Wave;

}  // namespace

// Tones: at, length, wave, from Hz, to Hz, gain, decay, wobble Hz, wobble depth.
const std::vector<Recipe>& recipes() {
  // Built once on the first call and kept for the whole run, so pointers and references into it
  // stay valid. Both frequencies of a tone must be above zero, because addTone takes the logarithm
  // of their ratio. A tone should also end within the recipe's seconds or its tail is cut: in
  // "coin" the second tone starts at 0.07 and lasts 0.18, which fills the 0.25 exactly.
  static const std::vector<Recipe> table = {
      {"click", 0.05f, {{0, 0.05f, W::Square, 1400, 900, 0.5f, 60}}},
      {"select", 0.13f, {{0, 0.06f, W::Sine, 880, 880, 0.5f, 10}, {0.05f, 0.08f, W::Sine, 1320, 1320, 0.5f, 12}}},
      {"type", 0.03f, {{0, 0.03f, W::Noise, 6000, 6000, 0.5f, 120}, {0, 0.02f, W::Square, 2000, 2000, 0.15f, 150}}},
      {"ring",
       0.6f,
       {{0, 0.6f, W::Sine, 1320, 1320, 0.5f, 6}, {0, 0.6f, W::Sine, 2640, 2640, 0.25f, 9},
        {0, 0.6f, W::Sine, 1980, 1980, 0.15f, 7}}},
      {"equip", 0.15f, {{0, 0.15f, W::Square, 500, 800, 0.35f, 25}, {0, 0.1f, W::Noise, 5000, 5000, 0.3f, 40}}},
      {"levelup",
       0.72f,
       {{0, 0.15f, W::Triangle, 523, 523, 0.5f, 4}, {0.12f, 0.15f, W::Triangle, 659, 659, 0.5f, 4},
        {0.24f, 0.15f, W::Triangle, 784, 784, 0.5f, 4}, {0.36f, 0.36f, W::Triangle, 1047, 1047, 0.55f, 5}}},
      {"ether",
       0.4f,
       {{0, 0.4f, W::Sine, 600, 1500, 0.45f, 4, 12, 0.03f}, {0, 0.4f, W::Sine, 1200, 3000, 0.2f, 5}}},
      {"coin", 0.25f, {{0, 0.07f, W::Square, 988, 988, 0.4f, 5}, {0.07f, 0.18f, W::Square, 1319, 1319, 0.4f, 12}}},
      {"hit", 0.15f, {{0, 0.15f, W::Noise, 3000, 800, 0.6f, 30}, {0, 0.15f, W::Sine, 160, 60, 0.6f, 25}}},
      {"bow", 0.2f, {{0, 0.2f, W::Noise, 2500, 6000, 0.45f, 18}, {0, 0.12f, W::Triangle, 300, 180, 0.2f, 30}}},
      {"gun", 0.25f, {{0, 0.25f, W::Noise, 8000, 1500, 0.7f, 28}, {0, 0.2f, W::Sine, 120, 50, 0.5f, 18}}},
      {"bomb", 0.7f, {{0, 0.7f, W::Noise, 1500, 300, 0.8f, 6}, {0, 0.6f, W::Sine, 90, 35, 0.7f, 7}}},
      {"flame", 0.7f, {{0, 0.7f, W::Noise, 1200, 2500, 0.6f, 3, 9, 0.5f}}},
      {"ice",
       0.45f,
       {{0, 0.45f, W::Sine, 2093, 2093, 0.3f, 9}, {0.05f, 0.4f, W::Sine, 2637, 2637, 0.25f, 9},
        {0.1f, 0.35f, W::Sine, 3136, 3136, 0.2f, 9}, {0, 0.2f, W::Noise, 9000, 9000, 0.15f, 20}}},
      {"spell",
       0.45f,
       {{0, 0.45f, W::Saw, 400, 1200, 0.35f, 5, 18, 0.05f}, {0, 0.45f, W::Sine, 800, 2400, 0.2f, 6}}},
      {"heal",
       0.55f,
       {{0, 0.55f, W::Triangle, 523, 659, 0.35f, 4}, {0.08f, 0.47f, W::Triangle, 784, 988, 0.25f, 4}}},
      {"poison", 0.45f, {{0, 0.45f, W::Sine, 220, 220, 0.45f, 5, 14, 0.3f}, {0, 0.3f, W::Noise, 600, 600, 0.2f, 8}}},
      {"smoke", 0.5f, {{0, 0.5f, W::Noise, 900, 400, 0.45f, 5}}},
      {"wind", 0.7f, {{0, 0.7f, W::Noise, 800, 3000, 0.5f, 2.5f, 3, 0.6f}}},
      {"mechanical",
       0.35f,
       {{0, 0.35f, W::Square, 180, 180, 0.35f, 6, 30, 0.5f}, {0, 0.2f, W::Noise, 4000, 4000, 0.2f, 15}}},
      {"walk", 0.08f, {{0, 0.08f, W::Noise, 700, 700, 0.5f, 50}, {0, 0.08f, W::Sine, 120, 120, 0.3f, 40}}},
      {"death", 0.45f, {{0, 0.45f, W::Square, 440, 110, 0.35f, 5}, {0, 0.3f, W::Noise, 1200, 1200, 0.2f, 10}}},
      {"mobdeath", 0.4f, {{0, 0.4f, W::Saw, 300, 80, 0.4f, 6}, {0, 0.3f, W::Noise, 2000, 500, 0.3f, 9}}},
      {"bossdeath",
       1.2f,
       {{0, 1.2f, W::Saw, 200, 40, 0.45f, 2}, {0, 1.2f, W::Noise, 1200, 200, 0.5f, 2},
        {0, 1.0f, W::Sine, 70, 30, 0.5f, 2}}},
      {"defeat",
       1.6f,
       {{0, 0.4f, W::Triangle, 392, 392, 0.5f, 2}, {0.35f, 0.4f, W::Triangle, 349, 349, 0.5f, 2},
        {0.7f, 0.4f, W::Triangle, 311, 311, 0.5f, 2}, {1.05f, 0.55f, W::Triangle, 262, 262, 0.5f, 3}}},
  };
  return table;
}

// Compares the kind by exact, case-sensitive text and returns the first match, so a second row
// with the same kind would never be reached.
const Recipe* findRecipe(const std::string& kind) {
  for (const Recipe& recipe : recipes()) {
    if (kind == recipe.kind) return &recipe;
  }
  return nullptr;
}

float pitchOf(const std::string& path) {
  // The remainder runs from 0 to 999, and dividing by 999 rather than 1000 lets both ends be
  // reached: 0 gives 0.88, 999 gives 1.12.
  return 0.88f + 0.24f * static_cast<float>(nameHash(path.c_str()) % 1000u) / 999.f;
}

std::vector<int16_t> renderEffect(const Recipe& recipe, const std::string& path) {
  // The length is truncated while addTone rounds a tone's length: "click" gets 1102 samples here
  // from 1102.5, but its tone counts 1103. The bounds check in addTone drops the extra one.
  std::vector<float> mix(static_cast<size_t>(recipe.seconds * kSampleRate), 0.f);
  // One generator serves all tones of the recipe and keeps advancing, so two noise tones in a
  // recipe would not repeat the same sequence.
  NoiseSource noise(nameHash(path.c_str()));
  const float pitch = pitchOf(path);
  for (const Tone& tone : recipe.tones) addTone(mix, tone, pitch, noise, kSampleRate);
  return toSamples(mix, kEffectPeak, kSampleRate, true);
}

}  // namespace soundgen
