#pragma once
// The skills page of the detail panel (tab 12): for the shown unit, first the class skills it can
// still learn (learn rows), then every entry of its battle macro (macro rows, each with an on/off
// switch). One scrolling column with the shared list scroll.
#include "engine/base/RefVector.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/skills/DetailMenuObj.h"

class DetailMenuObj;

namespace engine {
class Sprite;
}

class SkillListLayer : public DetailPage {
 public:
  static constexpr float kRowStep = 78.f;
  static constexpr float kFirstRowY = -550.f;
  // Macro rows stand this much lower than the learn rows' spacing puts them.
  static constexpr float kMacroRowDrop = 10.f;
  static constexpr float kUnderlineDrop = 82.f;
  static constexpr float kUnderlineParkedY = -5000.f;
  static constexpr int kInitialMaxScroll = 2800;
  static constexpr const char* kClickSound = "sound/se_click2.wav";

  ~SkillListLayer() override;
  using DetailPage::init;
  bool init() override;

  void clearSkillObjList();
  void reloardSkillObjList(Unit* unit);
  // The scroll bound of a page with this many rows.
  static int scrollBoundFor(int rows);

  // DetailPage
  void showUnit(Unit* unit) override;
  bool pageTouchBegan(engine::Vec2 location) override;
  bool pageTouchMoved(engine::Vec2 delta, engine::Vec2 location) override;
  bool pageTouchEnded(engine::Vec2 location) override;
  void moveScreenUpdate(float dt);

  engine::RefVector<DetailMenuObj> skillRows;
  int rowCount = 0;
  float rowTopY = 0;
  int maxScroll = kInitialMaxScroll;
  bool isReloading = false;
  engine::Sprite* learnUnderline = nullptr;
  int scrollState = 0;  // 0 idle, 2 coasting
  float scrollVelocity = 0;
  float clickDistance = 0;
};
