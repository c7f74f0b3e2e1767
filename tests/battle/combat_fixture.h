#pragma once
// A board for hits, deaths, drops and heals: no roster, no opening spawns and no tower, only the
// fighters a test places, and nothing moving unless a test steps frames.
#include <string>

#include "battle_fixture.h"
#include "engine/audio/HeadlessAudio.h"
#include "fighter_placement.h"

namespace battle_test {

class CombatTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ASSERT_NE(startBattle(false), nullptr);
    for (Unit* unit : board->units) unit->removeFromParent();
    board->units.clear();
    board->ownTower = nullptr;
    board->wave.waveReward = 10;
  }

  Unit* fighter(int classId, int side, engine::Vec2 point, int level = 1) {
    Unit* unit = placeFighter(board, classId, side, point, level);
    EXPECT_NE(unit, nullptr) << "class " << classId;
    return unit;
  }

  // A mine or tower on the board, joined and placed.
  Unit* structure(int classId, engine::Vec2 point, double hitPoints) {
    auto* unit = new Unit();
    const bool built = classId == BattleBoard::kTowerClass ? unit->initTowerUnit(2, point, hitPoints)
                                                           : unit->initResourceUnit(classId, point, hitPoints);
    EXPECT_TRUE(built);
    unit->isJoined = unit->isOnBoard = true;
    board->addChild(unit, 1);
    board->units.pushBack(unit);
    unit->release();
    return unit;
  }

  int questCalls(int goal) const {
    int n = 0;
    for (const auto& [code, amount] : screen.questGoals) n += code == goal;
    return n;
  }

  // Effect sounds asked for, in order, whether the file exists or not.
  std::vector<std::string> sounds() const {
    std::vector<std::string> files;
    for (const auto& call : audio().calls()) {
      if (call.kind == engine::HeadlessAudio::Call::Kind::PlayEffect) files.push_back(call.file);
    }
    return files;
  }
  std::string lastSound() const {
    const std::vector<std::string> files = sounds();
    return files.empty() ? std::string() : files.back();
  }
};

}  // namespace battle_test
