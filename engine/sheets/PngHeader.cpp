/*
 * Reads the first 24 bytes of a file and takes the image size from fixed offsets, after checking
 * that the signature and the first chunk are those of a PNG.
 */
#include "engine/sheets/PngHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the first chunk: length (13), type "IHDR", width, height.
constexpr size_t kHeaderBytes = 24;
// PNG limits both dimensions to 2^31 - 1.
constexpr uint32_t kMaxDimension = 0x7fffffffu;

// Each byte is widened before its shift, so a high first byte cannot overflow a signed int; bytes
// 0, 0, 1, 0 give 256.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<PixelSize> readPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  uint8_t header[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return std::nullopt;
  if (std::memcmp(header, kSignature, sizeof kSignature) != 0) return std::nullopt;
  if (bigEndian32(header + 8) != 13 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t w = bigEndian32(header + 16);
  const uint32_t h = bigEndian32(header + 20);
  // The upper limit also makes both casts to int fit.
  if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) return std::nullopt;
  return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
