#pragma once
#include <string_view>

namespace engine {

// An address the engine lets out of the process (to the browser, to the network): "http://" or
// "https://" (either case) and a host, with no spaces or control characters anywhere.
bool isWebUrl(std::string_view url);

}  // namespace engine
