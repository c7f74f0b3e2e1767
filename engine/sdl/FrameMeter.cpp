/*
 * Keeps the wall and CPU time of each frame in a sliding window, with base_ as the point from
 * which the oldest kept frame is measured. frameDrawn trims the queue from the front, so wall
 * times must not go backwards.
 */
#include "engine/sdl/FrameMeter.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace engine {

void FrameMeter::start(double wallSeconds, double cpuSeconds) {
  base_ = {wallSeconds, cpuSeconds};
  frames_.clear();
}

void FrameMeter::frameDrawn(double wallSeconds, double cpuSeconds) {
  frames_.push_back({wallSeconds, cpuSeconds});
  while (!frames_.empty() && frames_.front().wall <= wallSeconds - kWindowSeconds) {
    base_ = frames_.front();
    frames_.pop_front();
  }
}

FrameMeter::Reading FrameMeter::reading(double wallSeconds) const {
  Reading r;
  // Frames that fell out of the window since the last one drawn are not counted.
  auto first = frames_.begin();
  Sample base = base_;
  while (first != frames_.end() && first->wall <= wallSeconds - kWindowSeconds) base = *first++;
  const auto count = static_cast<double>(frames_.end() - first);
  // Capped at the window's length. Ten seconds after the start, 120 frames give 12 per second.
  const double span = wallSeconds - std::max(base.wall, wallSeconds - kWindowSeconds);
  if (span > 0.0) r.framesPerSecond = count / span;
  // CPU time runs from the base to the last frame, so count frames cover count intervals.
  if (count > 0) r.cpuMsPerFrame = (frames_.back().cpu - base.cpu) * 1000.0 / count;
  return r;
}

double FrameMeter::processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double FrameMeter::wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
