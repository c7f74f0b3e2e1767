/*
 * Turns the command line into an Options value. parseOptions sets up two tables from option name
 * to lambda, and parseArguments calls those in argv order, so a repeated option keeps its last
 * value. The small parsers return false for text they refuse, which parseArguments reports as a
 * bad value. On a failure the partly filled Options is dropped and only the error text reaches the
 * caller.
 */
#include "Options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

#include "CommandLine.h"
#include "model/server/ServerConfig.h"

namespace host {

namespace {

// Accepts the whole text or nothing: from_chars skips no leading blanks and takes no '+', and ptr
// == end refuses trailing characters, so " 12" and "12a" both fail. A number that does not fit T
// fails through ec. Note that out may be written although the result is false: "12a" stores 12
// first.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// strtod stops at the first character it cannot use, so end must have reached the end of the text.
// A NaN is refused too, because out >= 0.0 is false for it.
bool parseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && out >= 0.0;
}

// Splits at the first 'x', so "640x480x2" fails: "480x2" is not a whole number. The position is
// tested before the substr calls because npos + 1 would wrap to 0.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  return x != std::string::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 &&
         h > 0;
}

// "S-T" with two positive numbers.
bool parseStage(const std::string& text, int& state, int& stage) {
  // The first dash separates the numbers. "-3-2" therefore has an empty state and fails, while
  // "3--2" parses the stage as -2, which the test for positive numbers refuses.
  const auto dash = text.find('-');
  return dash != std::string::npos && parseNumber(text.substr(0, dash), state) &&
         parseNumber(text.substr(dash + 1), stage) && state > 0 && stage > 0;
}

// An http or https address, kept in the form requests are built on.
bool storeServer(const std::string& text, std::string& out) {
  // A refused address leaves out untouched.
  auto base = ServerConfig::baseAddress(text);
  if (base) out = *base;
  return base.has_value();
}

}  // namespace

const char* usageText() {
  return "usage: kestor [options]\n"
         "  --headless           run without a window (also used when no display is available)\n"
         "  --frames N           stop after N frames of 1/60 s\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --seed N             seed the game's random engines (reproducible runs)\n"
         "  --data-dir DIR       keep saves and settings in DIR\n"
         "  --assets DIR         read assets from DIR\n"
         "  --screenshot FILE    run headless (one frame, or --frames/--seconds), draw the last frame\n"
         "                       offscreen and write it to FILE as a PNG\n"
         "  --size WxH           window frame size in pixels (default 640x1136, fitted to the display)\n"
         "  --time-server URL    server-time host (default $KESTOR_TIME_SERVER, else http://127.0.0.1:84/)\n"
         "  --game-server URL    game server's server list (default $KESTOR_GAME_SERVER, else http://127.0.0.1:81/)\n"
         "  --stage S-T          start in the stage battle of state S, stage T (skips the title and\n"
         "                       the world map)\n"
         "  --fps                add the frames drawn per second over the last minute and the CPU\n"
         "                       milliseconds per drawn frame to the status line (a window prints it\n"
         "                       too: every game minute, and at the end of a --seconds run)\n"
         "  --help               show this text\n";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  // The lambdas hold o by reference, so the tables are usable only while this o lives. In --seed
  // the comma expression yields true after storing, so seed 0 is accepted like any other.
  const std::map<std::string, ValueSetter> withValue = {
      {"--frames", [&](const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; }},
      {"--seconds", [&](const std::string& v) { return parseSeconds(v, o.seconds); }},
      {"--seed", [&](const std::string& v) { uint32_t s; return parseNumber(v, s) && (o.seed = s, true); }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
      {"--assets", [&](const std::string& v) { o.assetsDir = v; return !v.empty(); }},
      {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--stage", [&](const std::string& v) { return parseStage(v, o.stageState, o.stageNumber); }},
      {"--size", [&](const std::string& v) { return parseSize(v, o.width, o.height); }},
      {"--time-server", [&](const std::string& v) { return storeServer(v, o.timeServer); }},
      {"--game-server", [&](const std::string& v) { return storeServer(v, o.gameServer); }},
  };
  // --help only sets a field; the walk goes on, and a bad argument after it still makes the parse
  // fail.
  const std::map<std::string, FlagAction> flags = {
      {"--headless", [&] { o.headless = true; }},
      {"--fps", [&] { o.fps = true; }},
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
  };
  if (!parseArguments(argc, argv, flags, withValue, error)) return std::nullopt;
  return o;
}

}  // namespace host
