#pragma once
#include "engine/director/RunLoop.h"

namespace engine {

class Application;

// Runs an application with no window: fixed frames as fast as possible, or paced to the wall clock
// when asked (an interactive headless run).
struct HeadlessLoopOptions : RunLoopOptions {
  bool realtime = false;
};

// Launches the application, runs the frames and ends the director (settings flushed). Returns the
// process exit code: 1 when the launch fails.
int runHeadless(Application& app, const HeadlessLoopOptions& options);

}  // namespace engine
