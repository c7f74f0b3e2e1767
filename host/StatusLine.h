#pragma once
#include <string>

#include "engine/sdl/FrameMeter.h"

namespace host {

// The one-line status a long headless run prints every game minute: the running scene, the
// state-stage-wave reached, the gold and the units alive.
std::string statusLine();
// What --fps adds to it: ", 61 fps, 9.8 ms CPU a frame" (", no frames drawn" without any).
std::string frameRateText(const engine::FrameMeter::Reading& reading);

}  // namespace host
