#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The command line of `kestor`.
struct Options {
  bool headless = false;
  int64_t frames = -1;
  double seconds = -1.0;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;
  int width = 0;   // window frame size; 0 = backend default
  int height = 0;
  // Base addresses of the server-time host and the game server's server list; empty: the
  // environment's or the defaults.
  std::string timeServer;
  std::string gameServer;
  // --stage S-T: start in the stage battle of state S, stage T (0 when not given).
  int stageState = 0;
  int stageNumber = 0;
  // --fps: the status line also tells the frames drawn a second and the CPU time a frame.
  bool fps = false;
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets error to a one-line message.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* usageText();

}  // namespace host
