#pragma once
// One row of the battle statistics lists: a statistic row of the records page (title, value, the
// unit's rank among the player's units on the board) or a ranking row of the battle record panel
// (medal, face, level and name, value of one of the three best units of a category).
#include "engine/scene/Layer.h"

class Unit;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RecordMenuObj : public engine::Layer {
 public:
  static constexpr int kStatisticRow = 0;
  static constexpr int kRankingRow = 1;
  // The rows' bars, medals and the record panel's mask, beside the battle screen's sheet.
  static constexpr const char* kRowSheet = "ui/optionPanel.plist";

  ~RecordMenuObj() override;
  using engine::Layer::init;
  bool init() override;

  // Builds a statistic row (kind 0, index 0-16: statistic index + 1) or a ranking row (kind 1,
  // index 10 x category + place).
  void addRecordObj(int index, int kind);
  // A ranking row shows the unit and its value, or the empty row (a black silhouette, no texts)
  // without a unit. Statistic rows ignore it.
  void updateUnitInfo(Unit* unit, double value);
  // A statistic row's title in the current language.
  void changeLocalString();

  int recordIndex = 0;
  int rowKind = kStatisticRow;
  engine::Sprite* rowBar = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* valueLabel = nullptr;
  engine::Label* rankLabel = nullptr;
  engine::Sprite* faceSprite = nullptr;
  engine::Sprite* medalSprite = nullptr;
  engine::Label* nameLabel = nullptr;

 private:
  void addStatisticRow();
  void addRankingRow();
};
