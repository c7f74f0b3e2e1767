#pragma once
#include <string>

namespace engine {

// True for an absolute http or https URL with a host. Anything else (empty, no scheme, another
// scheme, spaces or control characters) is refused with the reason in whyNot; a URL without a
// scheme is never guessed to be http.
bool isHttpUrl(const std::string& url, std::string* whyNot);

}  // namespace engine
