#pragma once
// A quiet board for checking one skill at a time: a stage-battle board whose own frame update, tick
// and opening spawns are out of the way, so that only the skill under test and the engine's
// actions move anything. Fighters are placed with placeFighter.
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/sheets/Sprite.h"
#include "fighter_placement.h"

namespace battle_test {

class SkillBoardTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ASSERT_NE(startBattle(false), nullptr);
    board->unscheduleAllCallbacks();
    for (Unit* unit : board->units) unit->removeFromParent();
    board->units.clear();
  }

  // The board's sprites that show a frame.
  std::vector<engine::Sprite*> spritesShowing(const std::string& frame) const {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : board->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getSpriteFrameName() == frame) found.push_back(sprite);
    }
    return found;
  }

  // Frames of 1/60 s covering `seconds`.
  void run(float seconds) { frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace battle_test
