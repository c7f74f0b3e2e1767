#pragma once
// The command-line walk the game's programs share: flags, and options that take a value as
// "--name value" or "--name=value".
#include <functional>
#include <map>
#include <string>

namespace host {

using FlagAction = std::function<void()>;
// Stores the value; false when it is not one the option takes.
using ValueSetter = std::function<bool(const std::string&)>;

// Runs each flag's action and hands each option its value, in argv order. False, with a one-line
// error, for an unknown option, an option without its value, or a value its setter refuses.
bool parseArguments(int argc, const char* const* argv, const std::map<std::string, FlagAction>& flags,
                    const std::map<std::string, ValueSetter>& withValue, std::string& error);

}  // namespace host
