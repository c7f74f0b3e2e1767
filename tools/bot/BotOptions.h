#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bot {

// The command line of `kestor-bot`.
struct Options {
  double minutes = 120;       // simulated play at most
  int untilState = 0;         // stop once the player reaches this state (0: play the minutes out)
  double stallMinutes = 60;   // a stage that takes longer is a stall: the bot stops and says so
  uint32_t seed = 1;
  int frameRate = 60;         // frames per simulated second; fewer make a long run cheaper
  std::string dataDir;        // empty: a fresh temporary folder, removed afterwards
  std::string assetsDir;      // searched before the bundled assets (e.g. a trial stage table)
  bool progress = false;      // a line every ten simulated minutes
  bool soak = false;          // check for leaks and broken saves stage by stage; exit 1 on a problem
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets error to a one-line message.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* usageText();

}  // namespace bot
