#pragma once
// The card of one joined unit (or a boss) beside the battle: face, hit points, level, statuses.
#include <cstdint>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/sheets/Sprite.h"
#include "model/display/ShownNumbers.h"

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
  // The cards refresh every frame; their labels are written again only when the numbers change.
  ShownNumbers<int32_t> shownRevive_;
  ShownNumbers<int32_t> shownLevel_;
  ShownNumbers<double, double> shownHp_;
};
