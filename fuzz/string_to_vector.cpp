// The arena snapshot's integer-list reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/player/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int32_t> out;
  UserData::stringToVector(std::string(reinterpret_cast<const char*>(data), size), out);
  return 0;
}
