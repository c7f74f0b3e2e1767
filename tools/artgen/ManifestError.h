#pragma once
#include <stdexcept>
#include <string>

namespace artgen {

// A manifest that cannot be used; the message names the place, e.g. "sheets[2].frames[0].size: ...".
class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace artgen
