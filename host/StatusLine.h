#pragma once
#include <string>

namespace host {

// The one-line status a long headless run prints every game minute: the running scene, the
// state-stage-wave reached, the gold and the units alive.
std::string statusLine();

}  // namespace host
