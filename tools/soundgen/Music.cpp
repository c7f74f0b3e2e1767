/*
 * Holds the music as tables of chords and step patterns and renders a track by adding one tone per
 * sounding step to a single mix, which becomes 16-bit samples at the end. Patterns store degrees
 * of a chord instead of notes, so one pattern follows the harmony from bar to bar.
 */
#include "soundgen/Music.h"

#include <cmath>

#include "soundgen/WavFile.h"

namespace soundgen {

namespace {

constexpr float kMusicPeak = 0.6f;
constexpr int R = kRest;
constexpr int D = kDrum;

// Note 69 is 440 Hz and twelve notes double the frequency, so 57 gives 220 Hz and 81 gives 880 Hz.
float midiHz(int note) { return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f); }

// The degree must be 0 to 5: root, third, fifth, then the same three an octave up. Rests and drums
// have to be sorted out before the call. Root 45 with a third of 3 gives 60 for degree 4.
int chordNote(const Chord& chord, int degree) {
  const int offsets[] = {0, chord.third, 7, 12, 12 + chord.third, 19};
  return chord.root + offsets[degree];
}

// A beat has four steps, so at 132 beats a minute a step lasts about 0.114 seconds.
float stepSeconds(const Track& track) { return 60.f / track.beatsPerMinute / 4.f; }

}  // namespace

bool isMusicKind(const std::string& kind) { return kind.rfind("music:", 0) == 0; }

// The table is built at the first call and lives until the program ends, so the pointers
// findTrack() returns stay valid.
const std::vector<Track>& tracks() {
  // A minor, F, C, G under both tracks.
  static const std::vector<Track> table = {
      {"music:battle",
       132.f,
       {{45, 3}, {41, 4}, {48, 4}, {43, 4}},
       {
           // Bass in eighths with an octave jump.
           {Wave::Square, 0.3f, 6.f, 2, 0, {0, R, 0, R, 3, R, 0, R, 0, R, 0, R, 3, R, 2, R}},
           // Lead two octaves up.
           {Wave::Triangle, 0.25f, 4.f, 2, 2, {0, R, R, 1, R, R, 2, R, 3, R, 2, R, 1, R, 0, R}},
           // Kick on the beats, hat between them.
           {Wave::Sine, 0.6f, 20.f, 2, 0, {D, R, R, R, D, R, R, R, D, R, R, R, D, R, R, R}, 120.f, 40.f},
           {Wave::Noise, 0.12f, 60.f, 1, 0, {R, R, D, R, R, R, D, R, R, R, D, R, R, R, D, R}, 8000.f, 8000.f},
       }},
      {"music:intro",
       84.f,
       {{57, 3}, {53, 4}, {60, 4}, {55, 4}},
       {
           // A slow arpeggio over a held pad.
           {Wave::Sine, 0.3f, 3.f, 2, 0, {0, R, 2, R, 3, R, 2, R, 4, R, 3, R, 2, R, 1, R}},
           {Wave::Triangle, 0.18f, 0.6f, 16, -1, {0, R, R, R, R, R, R, R, R, R, R, R, R, R, R, R}},
           {Wave::Triangle, 0.12f, 0.6f, 16, -1, {2, R, R, R, R, R, R, R, R, R, R, R, R, R, R, R}},
       }},
  };
  return table;
}

const Track* findTrack(const std::string& kind) {
  for (const Track& track : tracks()) {
    if (kind == track.kind) return &track;
  }
  return nullptr;
}

// Rounds once for the whole loop; rounding step by step would let the error add up.
size_t loopSamples(const Track& track) {
  const size_t steps = track.bars.size() * kStepsPerBar;
  return static_cast<size_t>(std::lround(static_cast<float>(steps) * stepSeconds(track) * kSampleRate));
}

std::vector<int16_t> renderTrack(const Track& track) {
  std::vector<float> mix(loopSamples(track), 0.f);
  // The seed comes from the track's name alone, so it is the same in every run.
  NoiseSource noise(nameHash(track.kind));
  const float step = stepSeconds(track);
  for (size_t bar = 0; bar < track.bars.size(); ++bar) {
    const Chord& chord = track.bars[bar];
    for (const Part& part : track.parts) {
      // A pattern shorter than a bar leaves the rest of the bar silent.
      for (int s = 0; s < kStepsPerBar && s < static_cast<int>(part.pattern.size()); ++s) {
        const int degree = part.pattern[static_cast<size_t>(s)];
        if (degree == kRest) continue;
        Tone tone{static_cast<float>(bar * kStepsPerBar + static_cast<size_t>(s)) * step,
                  static_cast<float>(part.lengthSteps) * step, part.wave, 0, 0, part.gain, part.decay};
        // Drums ignore the chord and the octave shift and use the part's own two frequencies, as
        // in the kick from 120 to 40 Hz.
        if (degree == kDrum) {
          tone.fromHz = part.drumFromHz;
          tone.toHz = part.drumToHz;
        } else {
          // Equal start and end frequencies hold the pitch. The battle lead opens on root 45
          // raised two octaves, which is note 69 or 440 Hz.
          tone.fromHz = tone.toHz = midiHz(chordNote(chord, degree) + 12 * part.octaves);
        }
        addTone(mix, tone, 1.f, noise, kSampleRate);
      }
    }
  }
  return toSamples(mix, kMusicPeak, kSampleRate, false);
}

}  // namespace soundgen
