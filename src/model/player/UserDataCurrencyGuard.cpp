/*
 * Keeps each value as the bit pattern of a double XORed with its slot's own mask. Setting and
 * getting use the same mask, and drawing new masks re-encodes what is held.
 */
#include "model/player/UserDataCurrencyGuard.h"

#include <bit>
#include <random>

namespace {

uint64_t drawMask(std::random_device& device) {
  return (uint64_t{device()} << 32) ^ device();
}

size_t indexOf(CurrencyGuard::Slot slot) { return static_cast<size_t>(slot); }

}  // namespace

CurrencyGuard::CurrencyGuard() { newMask(); }

void CurrencyGuard::newMask() {
  std::random_device device;
  for (size_t i = 0; i < kSlots; ++i) {
    // The value must be recovered with the old mask before that mask is overwritten, or it would
    // be lost.
    const uint64_t plain = masked_[i] ^ masks_[i];
    masks_[i] = drawMask(device);
    masked_[i] = plain ^ masks_[i];
  }
}

double CurrencyGuard::get(Slot slot) const {
  const size_t i = indexOf(slot);
  return std::bit_cast<double>(masked_[i] ^ masks_[i]);
}

void CurrencyGuard::set(Slot slot, double value) {
  const size_t i = indexOf(slot);
  masked_[i] = std::bit_cast<uint64_t>(value) ^ masks_[i];
}
