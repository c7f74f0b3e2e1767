/*
 * Walks argv once from left to right and stops at the first bad argument; actions and setters that
 * ran before it keep their effect.
 */
#include "CommandLine.h"

namespace host {

bool parseArguments(int argc, const char* const* argv, const std::map<std::string, FlagAction>& flags,
                    const std::map<std::string, ValueSetter>& withValue, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // The split is at the first '=', so a value may itself contain more of them.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    if (auto flag = flags.find(arg); flag != flags.end()) {
      flag->second();
    } else if (auto it = withValue.find(arg); it != withValue.end()) {
      if (!inlineValue) {
        if (i + 1 >= argc) {
          error = arg + " needs a value";
          return false;
        }
        // The next argument is taken as it stands, even when it begins with "--".
        value = argv[++i];
      }
      if (!it->second(value)) {
        error = "bad value for " + arg + ": '" + value + "'";
        return false;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace host
