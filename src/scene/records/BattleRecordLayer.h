#pragma once
// The battle record panel: a side layer of the main screen that slides in from the right over a
// stage battle (or an arena battle) and shows the ranking list of the player's units on the board.
// The ranking is taken when the panel opens and stays as it is until the panel opens again. While
// the panel is open the main screen hands it every touch first.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class BattleScene;
class DataManager;
class RecordListLayer;
class UserData;

namespace engine {
class ClippingNode;
class Label;
class Ref;
class Sprite;
}  // namespace engine

class BattleRecordLayer : public engine::Layer {
 public:
  static constexpr float kParkedOffset = 1000.f;
  static constexpr float kDimmerParkedY = 2000.f;

  ~BattleRecordLayer() override;
  using engine::Layer::init;
  bool init() override;

  // Slides the panel in (with a fresh ranking) or out.
  void showRecordPop(bool open);
  // The main screen's record button: toggles the panel, in stage-battle mode only.
  void showRecordPopCallback(engine::Ref* sender);
  // The panel's close button.
  void hiddenRecordPop(engine::Ref* sender);
  // The title and the category titles in the current language.
  void changeLocalString();

  // Touches while the panel is open: passed on to the ranking list; always taken.
  bool touchBeganCheck(engine::Vec2 point);
  bool touchMoveCheck(engine::Vec2 delta);
  bool touchEndCheck(engine::Vec2 point);

  BattleScene* ownerScene = nullptr;
  bool isPanelOpen = false;
  engine::Sprite* recordPanel = nullptr;
  engine::Label* recordTitle = nullptr;
  engine::Sprite* recordDimmer = nullptr;
  engine::Sprite* recordMask = nullptr;
  engine::ClippingNode* recordClip = nullptr;
  RecordListLayer* rankingList = nullptr;

 private:
  void playClick() const;

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
};
