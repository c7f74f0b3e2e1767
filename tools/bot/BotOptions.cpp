/*
 * Turns the bot's command line into an Options value. Two tables map each option name to a small
 * function that checks its text and writes into one shared Options, and host::parseArguments runs
 * them over argv. Range limits live in those functions, next to the field they guard, while
 * options not given keep the defaults from the header.
 */
#include "BotOptions.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "CommandLine.h"

namespace bot {

namespace {

bool parsePositive(const std::string& text, double& out) {
  char* end = nullptr;
  // strtod stops at the first character it cannot use, so "5x" leaves end short of the text's end
  // and is refused. NaN fails too, because its comparison with 0 is false.
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && out > 0.0;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // Unlike strtod, from_chars takes no leading space or plus sign, and it reports overflow:
  // 4294967296 does not fit the 32-bit seed and is refused. A minus sign is refused for the
  // unsigned seed as well.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

const char* usageText() {
  return "usage: kestor-bot [options]\n"
         "  --minutes M          play at most M simulated minutes (default 120)\n"
         "  --until-state S      stop once state S is reached; exit 1 if it is not\n"
         "  --stall-minutes M    a stage taking longer than M simulated minutes is a stall: stop, exit 1\n"
         "                       (default 60)\n"
         "  --seed N             seed of the game's random engines (default 1)\n"
         "  --frame-rate N       frames per simulated second, 10 to 60 (default 60)\n"
         "  --data-dir DIR       keep the saves in DIR (default: a temporary folder, removed)\n"
         "  --assets DIR         look in DIR before the bundled assets (e.g. DIR/data/stageData.json\n"
         "                       written by stagegen with a trial curve)\n"
         "  --progress           a line every ten simulated minutes\n"
         "  --soak               sample nodes, listeners, images and the save at every stage; exit 1\n"
         "                       when nodes or listeners pile up or a save does not load\n"
         "  --help               show this text\n";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  // The functions hold o by reference, so it has to outlive both tables. State 0 is refused
  // although it is the default, since it means no target state.
  const std::map<std::string, host::ValueSetter> withValue = {
      {"--minutes", [&](const std::string& v) { return parsePositive(v, o.minutes); }},
      {"--until-state", [&](const std::string& v) { return parseNumber(v, o.untilState) && o.untilState > 0; }},
      {"--stall-minutes", [&](const std::string& v) { return parsePositive(v, o.stallMinutes); }},
      {"--seed", [&](const std::string& v) { return parseNumber(v, o.seed); }},
      {"--frame-rate",
       [&](const std::string& v) { return parseNumber(v, o.frameRate) && o.frameRate >= 10 && o.frameRate <= 60; }},
      {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
      {"--assets", [&](const std::string& v) { o.assetsDir = v; return !v.empty(); }},
  };
  const std::map<std::string, host::FlagAction> flags = {
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
      {"--progress", [&] { o.progress = true; }},
      {"--soak", [&] { o.soak = true; }},
  };
  // Values stored before the failure are dropped with o, so the caller gets complete options or
  // none.
  if (!host::parseArguments(argc, argv, flags, withValue, error)) return std::nullopt;
  return o;
}

}  // namespace bot
