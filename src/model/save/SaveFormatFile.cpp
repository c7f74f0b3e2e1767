// The save content as the bytes of a file: little-endian values under the save cipher.
#include <memory>

#include "model/save/EnDeTool.h"
#include "model/save/SaveFormat.h"

namespace {

// Owns a buffer the cipher hands back.
using CipherBuffer = std::unique_ptr<char[]>;

// Both directions key their tool through here. They must keep using the same key, or a written
// file cannot be read back.
void useSaveKey(EnDeTool& tool) {
  tool.reset();
  tool.cryptkey(EnDeTool::saveKeyText().c_str());
}

}  // namespace

std::vector<char> saveValuesToBytes(std::span<const int32_t> values) {
  std::vector<char> bytes;
  bytes.reserve(values.size() * 4);
  for (int32_t v : values) {
    const auto u = static_cast<uint32_t>(v);
    // The lowest byte goes first: 2017 is 0x7E1 and becomes E1 07 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
  }
  return bytes;
}

std::vector<int32_t> saveBytesToValues(std::span<const char> bytes) {
  std::vector<int32_t> values(bytes.size() / 4);
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t u = 0;
    // Starts at the highest byte and shifts it up. The cast to unsigned char matters where char is
    // signed: E1 would otherwise widen to FFFFFFE1 and overwrite the bytes already gathered.
    for (int b = 3; b >= 0; --b) u = (u << 8) | static_cast<unsigned char>(bytes[i * 4 + b]);
    values[i] = static_cast<int32_t>(u);
  }
  return values;
}

std::vector<char> encipherSaveContent(std::span<const int32_t> values) {
  const std::vector<char> plain = saveValuesToBytes(values);
  EnDeTool tool;
  useSaveKey(tool);
  char* out = nullptr;
  const int length = tool.encodebinary(plain.data(), static_cast<unsigned>(plain.size()), out);
  // Ownership is taken before the length is tested, so the early return frees the buffer as well.
  CipherBuffer owned(out);
  if (length < 0) return {};
  return std::vector<char>(out, out + length);
}

std::optional<std::vector<int32_t>> decipherSaveFile(std::span<const char> file) {
  if (file.size() < kMinSaveFileSize) return std::nullopt;
  EnDeTool tool;
  useSaveKey(tool);
  char* out = nullptr;
  const int length = tool.decodebinary(file.data(), static_cast<unsigned>(file.size()), out);
  CipherBuffer owned(out);
  if (length < 0) return std::nullopt;
  // The values are copied into a vector of their own before `owned` frees the buffer that the span
  // points into.
  return saveBytesToValues(std::span<const char>(out, static_cast<size_t>(length)));
}
