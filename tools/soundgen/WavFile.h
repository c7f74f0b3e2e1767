#pragma once
// Mono 16-bit PCM in a RIFF/WAVE container, the form every mixer reads.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace soundgen
