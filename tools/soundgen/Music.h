#pragma once
// The two music loops: a step sequencer over a few bars of chords, each part a pattern of chord
// notes (or drum hits) played with one voice. The loop's length is a whole number of bars and every
// note ends inside it, so it repeats without a seam.
#include <cstdint>
#include <string>
#include <vector>

#include "soundgen/Synth.h"

namespace soundgen {

// A chord of a bar: its root (MIDI note number) and third (3 minor, 4 major).
struct Chord {
  int root;
  int third;
};

struct Part {
  Wave wave;
  float gain;
  float decay;
  int lengthSteps;    // how long each note sounds
  int octaves;        // added to the chord's root
  // Per step of a bar: a chord note (0 root, 1 third, 2 fifth, 3 octave, 4 octave third, 5 octave
  // fifth), kRest, or kDrum (the part's wave at a fixed pitch: noise for a hat, a falling sine for a
  // kick).
  std::vector<int> pattern;
  float drumFromHz = 0;
  float drumToHz = 0;
};

struct Track {
  const char* kind;  // "music:<name>"
  float beatsPerMinute;
  std::vector<Chord> bars;
  std::vector<Part> parts;
};

inline constexpr int kRest = -1;
inline constexpr int kDrum = -2;
inline constexpr int kStepsPerBar = 16;

bool isMusicKind(const std::string& kind);
const std::vector<Track>& tracks();
const Track* findTrack(const std::string& kind);
// The loop's length in samples.
size_t loopSamples(const Track& track);
std::vector<int16_t> renderTrack(const Track& track);

}  // namespace soundgen
