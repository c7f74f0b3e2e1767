#pragma once
// The card of one joined unit (or a boss) beside the battle: face, hit points, level, statuses.
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"

class Unit;

namespace engine {
class Label;
class Node;
}  // namespace engine

class UnitFaceInfo : public engine::Layer {
 public:
  ~UnitFaceInfo() override;
  using engine::Layer::init;
  bool init() override;
  void addUnitFaceInfo(Unit* unit);
  void addBossFaceInfo(Unit* unit);
  void updateHpValue();
  void updateBossHpValue();
  void updateBuffSprList();
  void updateUnitFace();
  void showBlessEffect();
  void removeSpr(engine::Node* node);

  Unit* cardUnit = nullptr;  // not owned
  engine::Sprite* faceSprite = nullptr;
  engine::Sprite* deathMark = nullptr;
  engine::Label* reviveLabel = nullptr;
  engine::Sprite* hpGauge = nullptr;
  engine::Sprite* hpGaugeBack = nullptr;
  engine::Label* levelLabel = nullptr;
  engine::Label* hpLabel = nullptr;
  engine::RefVector<engine::Sprite> buffIcons;  // one reference each
  engine::Sprite* blessEffect = nullptr;

 private:
  // The numbers the labels were last written from: the cards refresh every frame, and formatting
  // numbers that did not change is most of their cost.
  std::optional<int32_t> shownRevive_;
  std::optional<int32_t> shownLevel_;
  std::optional<std::pair<double, double>> shownHp_;
};
