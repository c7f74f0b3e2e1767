#pragma once
// The main screen's mining tally: the orbs and crystals a mine battle has gathered so far, each
// with its icon and label.
namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct MiningTally {
  engine::Sprite* orbTallyIcon = nullptr;
  engine::Label* orbTallyLabel = nullptr;
  engine::Sprite* crystalTallyIcon = nullptr;
  engine::Label* crystalTallyLabel = nullptr;
  double orbTally = 0;
  double crystalTally = 0;
};
