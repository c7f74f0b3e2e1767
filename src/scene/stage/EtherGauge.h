#pragma once
// The main screen's ether gauge: its bar, title and glow, the label with the shown ether, and the
// bar's full width and scale.
#include <cstdint>

#include "model/display/ShownNumbers.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct EtherGauge {
  engine::Sprite* etherGauge = nullptr;
  engine::Sprite* etherTitleSprite = nullptr;
  engine::Sprite* etherBackGlow = nullptr;
  engine::Label* etherLabel = nullptr;
  float etherGaugeFull = 0;
  float etherGaugeScale = 0;
  // The shown ether and pool, written to the label only when they change.
  ShownNumbers<int32_t, int32_t> shownEther;
};
