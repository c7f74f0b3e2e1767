// stagegen <file> [name=value ...]: writes the stage table to <file> (normally
// assets/data/stageData.json). Each name=value replaces one knob of StageCurve.h for this run, so
// that a curve can be tried (with kestor-bot --assets) before it is written into the header.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "engine/io/Files.h"
#include "stagegen/StageTable.h"

namespace {

using Knob = std::function<void(stagegen::StageCurve&, double)>;

// Wraps a pointer to member in a setter, so fields of different types fit one map. The cast drops
// the fraction when the member is an integer: 2.7 is stored as 2.
template <class T>
Knob knob(T stagegen::StageCurve::*member) {
  return [member](stagegen::StageCurve& curve, double value) { curve.*member = static_cast<T>(value); };
}

const std::map<std::string, Knob>& knobs() {
  using C = stagegen::StageCurve;
  // Built on the first call and shared by later ones, which lets main compare iterators from
  // separate knobs() calls. A field without an entry here is rejected on the command line.
  static const std::map<std::string, Knob> table = {
      {"levelAtStart", knob(&C::levelAtStart)},       {"levelAtEnd", knob(&C::levelAtEnd)},
      {"levelPower", knob(&C::levelPower)},           {"countAtStart", knob(&C::countAtStart)},
      {"countAtEnd", knob(&C::countAtEnd)},           {"countPower", knob(&C::countPower)},
      {"coinAtStart", knob(&C::coinAtStart)},         {"coinPerLevel", knob(&C::coinPerLevel)},
      {"kindsAtStateStart", knob(&C::kindsAtStateStart)}, {"wavesPerBossWave", knob(&C::wavesPerBossWave)},
      {"bossLevelRatio", knob(&C::bossLevelRatio)},   {"bossWaveExtraEnemies", knob(&C::bossWaveExtraEnemies)},
  };
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stagegen <stageData.json> [name=value ...]\n");
    return 2;
  }
  stagegen::StageCurve curve;
  // Arguments apply in order, so a repeated name keeps its last value.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    // An argument without '=' is treated like an unknown name. For "levelPower=1.5", eq is 10 and
    // the number starts at index 11.
    const auto it = eq == std::string::npos ? knobs().end() : knobs().find(arg.substr(0, eq));
    char* end = nullptr;
    const double value = it == knobs().end() ? 0 : std::strtod(arg.c_str() + eq + 1, &end);
    // The lookup test must come first, since end is still null when strtod was skipped. The others
    // reject "levelPower=" (nothing parsed) and "levelPower=1.5x" (text left over).
    if (it == knobs().end() || end == arg.c_str() + eq + 1 || *end != '\0') {
      std::fprintf(stderr, "stagegen: not a knob of the curve or not a number: %s\n", arg.c_str());
      return 2;
    }
    it->second(curve, value);
  }
  // Reached only once every argument has parsed, so a bad one exits with 2 before the output is
  // touched.
  const std::string text = stagegen::writeStageTable(stagegen::buildStageTable(curve));
  if (!engine::Files::writeFileAtomically(argv[1], text)) {
    std::fprintf(stderr, "stagegen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
