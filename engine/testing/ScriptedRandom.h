#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/util/Random.h"

namespace engine::testing {

// Stands in for the shared random engine while it exists (the engine it replaced comes back when it
// is destroyed). Each draw returns the next scripted value: the integer itself for integer draws, the
// result itself for real draws. Once the script runs out, draws come from a MersenneRandom seeded with
// `fallbackSeed`. A scripted value outside the draw's range fails the test and is clamped. Every
// draw is logged with its range and result.
class ScriptedRandom : public RandomSource {
 public:
  struct Draw {
    enum class Kind { Int, Float, Double, Real, RealFloat };
    Kind kind;
    double low, high;  // the range asked for ([0, 1) for the float and double draws)
    double result;
    bool scripted;     // false when it came from the fallback engine
  };

  explicit ScriptedRandom(std::initializer_list<double> values = {}, uint32_t fallbackSeed = 1);
  ~ScriptedRandom() override;
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  void push(double value) { script_.push_back(value); }
  size_t remaining() const { return script_.size() - next_; }
  const std::vector<Draw>& draws() const { return log_; }
  // The (low, high) range of every draw so far, in order.
  std::vector<std::pair<double, double>> ranges() const;
  void clearLog() { log_.clear(); }

  int drawInt(int a, int b) override;
  float drawFloat() override;
  double drawDouble() override;
  double drawReal(double a, double b) override;
  float drawRealFloat(float a, float b) override;

 private:
  // The next scripted value checked against [low, high], or nothing when the script is used up.
  bool takeScripted(double low, double high, double& value);

  std::vector<double> script_;
  size_t next_ = 0;
  std::vector<Draw> log_;
  MersenneRandom fallback_;
  RandomSource* previous_;
};

}  // namespace engine::testing
