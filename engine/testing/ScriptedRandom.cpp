/*
 * Answers random draws from a list of values, then from a seeded engine, and logs the outcome.
 * Each draw method asks takeScripted for a value within its range and turns to fallback_ when
 * there is none. next_ moves along script_ without removing anything, so push can add values even
 * after the script ran out. Instances that overlap must end in the reverse order of their
 * creation, since each puts back the source it found.
 */
#include "engine/testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::testing {

// previous_ is declared last, so the script, log and fallback engine exist before install makes
// this object reachable for draws.
ScriptedRandom::ScriptedRandom(std::initializer_list<double> values, uint32_t fallbackSeed)
    : script_(values), fallback_(fallbackSeed), previous_(Random::install(this)) {}

ScriptedRandom::~ScriptedRandom() { Random::install(previous_); }

bool ScriptedRandom::takeScripted(double low, double high, double& value) {
  if (next_ >= script_.size()) return false;
  // A value that is out of range is used up too, so the draws after it still line up with the
  // script.
  value = script_[next_++];
  if (value < low || value > high) {
    ADD_FAILURE() << "scripted random value " << value << " lies outside the draw's range [" << low << ", "
                  << high << "]";
    value = std::clamp(value, low, high);
  }
  return true;
}

int ScriptedRandom::drawInt(int a, int b) {
  // Gives takeScripted its bounds in order, and the log as well: drawInt(6, 1) is logged as 1 to
  // 6.
  if (a > b) std::swap(a, b);
  double value = 0;
  const bool scripted = takeScripted(a, b, value);
  if (scripted && value != std::trunc(value)) {
    ADD_FAILURE() << "scripted value " << value << " for an integer draw is not a whole number";
  }
  // After the failure above the fraction is cut off: 2.7 gives 2.
  const int result = scripted ? static_cast<int>(value) : fallback_.drawInt(a, b);
  log_.push_back({Draw::Kind::Int, double(a), double(b), double(result), scripted});
  return result;
}

float ScriptedRandom::drawFloat() {
  double value = 0;
  // The largest double below 1 stands for the open end of [0, 1), so a scripted 1.0 fails the
  // test.
  const bool scripted = takeScripted(0.0, std::nextafter(1.0, 0.0), value);
  // A double just below 1, such as 0.99999999, rounds to 1 as a float; the minimum keeps the
  // result below 1.
  const float result = scripted ? std::min(static_cast<float>(value), std::nextafter(1.f, 0.f)) : fallback_.drawFloat();
  log_.push_back({Draw::Kind::Float, 0.0, 1.0, result, scripted});
  return result;
}

double ScriptedRandom::drawDouble() {
  double value = 0;
  const bool scripted = takeScripted(0.0, std::nextafter(1.0, 0.0), value);
  const double result = scripted ? value : fallback_.drawDouble();
  log_.push_back({Draw::Kind::Double, 0.0, 1.0, result, scripted});
  return result;
}

double ScriptedRandom::drawReal(double a, double b) {
  double value = 0;
  const bool scripted = takeScripted(std::min(a, b), std::max(a, b), value);
  const double result = scripted ? value : fallback_.drawReal(a, b);
  // The bounds are logged as the caller gave them, so low may exceed high here.
  log_.push_back({Draw::Kind::Real, a, b, result, scripted});
  return result;
}

float ScriptedRandom::drawRealFloat(float a, float b) {
  double value = 0;
  const bool scripted = takeScripted(std::min(a, b), std::max(a, b), value);
  const float result = scripted ? static_cast<float>(value) : fallback_.drawRealFloat(a, b);
  log_.push_back({Draw::Kind::RealFloat, a, b, result, scripted});
  return result;
}

std::vector<std::pair<double, double>> ScriptedRandom::ranges() const {
  std::vector<std::pair<double, double>> out;
  for (const Draw& draw : log_) out.emplace_back(draw.low, draw.high);
  return out;
}

}  // namespace engine::testing
