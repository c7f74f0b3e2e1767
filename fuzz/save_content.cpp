// A deciphered save content (damaged or foreign files) through the bounded reader: nothing may read
// past the end, and whatever loads must be a fixed point of writing and reading it again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/save/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<int32_t> values =
      saveBytesToValues(std::span<const char>(reinterpret_cast<const char*>(data), size));
  const std::optional<SaveContent> content = decodeSaveContent(values);
  if (!content) return 0;
  const std::vector<int32_t> written = encodeSaveContent(*content);
  const std::optional<SaveContent> again = decodeSaveContent(written);
  if (!again || encodeSaveContent(*again) != written) std::abort();
  return 0;
}
