#pragma once
// The effect kinds and how each is drawn: its length and the tones that make it. A sound of a kind
// is the kind's recipe at a pitch of its own, between 0.88 and 1.12 of the recipe's, taken from the
// file's name, so that two files of one kind (the several monster deaths) differ.
#include <cstdint>
#include <string>
#include <vector>

#include "soundgen/Synth.h"

namespace soundgen {

struct Recipe {
  const char* kind;
  float seconds;
  std::vector<Tone> tones;
};

const std::vector<Recipe>& recipes();
// The recipe of a kind; null for an unknown one.
const Recipe* findRecipe(const std::string& kind);
// The pitch factor of a file name.
float pitchOf(const std::string& path);
// The samples of an effect file of the kind (the recipe must exist).
std::vector<int16_t> renderEffect(const Recipe& recipe, const std::string& path);

}  // namespace soundgen
