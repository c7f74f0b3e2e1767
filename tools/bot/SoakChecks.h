#pragma once
// What a long run must not do from one stage to the next: leave nodes behind outside the scene,
// pile up listeners or images, or write a save that does not load. Sampled a few seconds into
// every stage battle, when the loading scene and the last screen are gone. Rows, cards and parked
// nodes come with every unit, so each sample is held to the first one with the same roster size.
#include <cstddef>
#include <string>
#include <vector>

namespace bot {

struct SoakSample {
  int state = 0;
  int stage = 0;
  size_t roster = 0;
  size_t sceneNodes = 0;   // in the running scene
  size_t offSceneNodes = 0;  // alive but in no running scene
  size_t listeners = 0;
  size_t images = 0;  // a sheet's pages counted once
  bool saveLoads = false;
};

class SoakChecks {
 public:
  // Samples the process now.
  void sample(int state, int stage, size_t roster);
  // One line per sample, then what grew or failed; empty problems() when all held.
  std::string report() const;
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void check(const SoakSample& s);

  std::vector<SoakSample> samples_;
  std::vector<std::string> problems_;
};

}  // namespace bot
