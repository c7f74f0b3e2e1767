#pragma once
#include <deque>

namespace engine {

// Frames shown per second and the process's CPU time per frame shown over the last minute (or since
// the meter started, when that is shorter). A frame the window kept because nothing changed counts
// as shown. Times come in as given, so that a test can step them.
class FrameMeter {
 public:
  struct Reading {
    double framesPerSecond = 0.0;
    double cpuMsPerFrame = 0.0;  // 0 when no frame was drawn
  };
  static constexpr double kWindowSeconds = 60.0;

  // Counting starts at these wall-clock and CPU times (seconds).
  void start(double wallSeconds, double cpuSeconds);
  void frameDrawn(double wallSeconds, double cpuSeconds);
  Reading reading(double wallSeconds) const;

  // The process's CPU time so far, user and system, and a steady wall clock (seconds).
  static double processCpuSeconds();
  static double wallSeconds();

 private:
  struct Sample {
    double wall;
    double cpu;
  };
  // Where the window begins: the last frame that fell out of it, or the start.
  Sample base_{0.0, 0.0};
  std::deque<Sample> frames_;
};

}  // namespace engine
