// The new game: every field of a fresh player state, and the starting roster.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/ScriptedRandom.h"
#include "model/player/UserDataCurrencyGuard.h"
#include "userdata_test_support.h"

namespace {

// Gives the data manager the texts a new game reads: four unit names and the arena greeting. They
// must be in place before a test makes its UserData, because the names are copied while the state
// is being built.
class NewGameTest : public userdata_test::UserDataTest {
 protected:
  void SetUp() override {
    // The base set-up destroys the data manager, so texts added before this call would be lost.
    UserDataTest::SetUp();
    DataManager* data = DataManager::getInstance();
    for (int id : {40201, 40202, 40203, 40204, 10159}) {
      const std::string n = std::to_string(id);
      // The prefix names the language and the number the id, so a wrong pick of either shows in
      // the compared text.
      data->localStrings[id] = LocalString{id, "en " + n, "ko " + n, "jp " + n};
    }
  }
};

TEST_F(NewGameTest, FreshStateHoldsTheNewGame) {
  UserData u;
  EXPECT_FALSE(u.newGameFlag);
  EXPECT_EQ(u.getGold(), 0.0);
  EXPECT_EQ(u.getOrbs(), 0.0);
  EXPECT_EQ(u.getCrystal(), 0.0);
  EXPECT_EQ(u.getLastDungeonCount(), 0);
  EXPECT_EQ(u.getOpenboxCount(), 1);
  EXPECT_EQ(u.getChargeLastDate(), -9999);
  EXPECT_EQ(u.chargeLastTime, 0);
  // The starting units take 10001 to 10004, so the next free id is 10005.
  EXPECT_EQ(u.nextUnitId, 10005);
  EXPECT_EQ(u.rosterCount, 4);
  EXPECT_EQ(u.baseEtherCapacity, 500);
  EXPECT_EQ(u.towerHitPoints, 5000);
  EXPECT_EQ(u.tutorialStep, 0);
  EXPECT_EQ(u.SceneMode, 0);
  EXPECT_EQ(u.currentState, 1);
  EXPECT_EQ(u.currentStage, 1);
  EXPECT_EQ(u.currentWave, 1);
  EXPECT_EQ(u.ArenaMatchType, 1);
  EXPECT_EQ(u.getBattleScene(), nullptr);
  EXPECT_EQ(u.arenaOpponent, nullptr);
  EXPECT_EQ(u.reservedText, UserData::kReservedPlaceholder);
  EXPECT_EQ(u.arenaAccount, "not_registID");
  EXPECT_EQ(u.arenaNickname, "not_registNickname");
  EXPECT_EQ(u.arenaGreeting, "en 10159");
  EXPECT_EQ(u.countryCode, "");

  EXPECT_EQ(u.stageClearWaves[0], 0);
  // Only the first stage starts at 0; the -1 of the later ones is also what getMapClearValue
  // returns for them.
  for (size_t i = 1; i < u.stageClearWaves.size(); ++i) ASSERT_EQ(u.stageClearWaves[i], -1) << i;
  for (size_t c = 0; c < u.classCardCounts.size(); ++c) {
    for (size_t g = 0; g < 6; ++g) {
      // The first two classes start with 99 cards of grade 0; all other counts are 0.
      ASSERT_EQ(u.classCardCounts[c][g], c < 2 && g == 0 ? 99 : 0) << c << " " << g;
    }
  }
  for (const auto& table : u.subBossLevels) {
    for (int32_t level : table) ASSERT_EQ(level, 1);
  }
  EXPECT_EQ(u.questList, (std::vector<QuestDataInfo>{{1, 1, 0.0}, {2, 1, 0.0}, {3, 1, 0.0}, {4, 1, 0.0}}));
}

TEST_F(NewGameTest, FourStartingUnitsTwoOfEachFirstClass) {
  UserData u;
  ASSERT_EQ(u.unitList.size(), 4u);
  struct Want {
    int32_t classId, unitId;
    const char* name;
  };
  // The name ids do not run in roster order: the second unit is of class 1 but takes text 40203,
  // and the third takes 40202.
  const Want want[] = {{1, 10001, "en 40201"}, {1, 10002, "en 40203"}, {2, 10003, "en 40202"}, {2, 10004, "en 40204"}};
  for (size_t i = 0; i < 4; ++i) {
    const UnitDataInfo& unit = u.unitList[i];
    EXPECT_EQ(unit.classId, want[i].classId);
    EXPECT_EQ(unit.unitId, want[i].unitId);
    EXPECT_EQ(unit.customName, want[i].name);
    EXPECT_EQ(unit.grade, 0);
    EXPECT_EQ(unit.level, 1);
    EXPECT_TRUE(unit.isAlive);
    EXPECT_TRUE(unit.isJoined);
  }
}

TEST_F(NewGameTest, EightStartingItemsFourHeadsThenFourBodies) {
  UserData u;
  ASSERT_EQ(u.itemList.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(u.itemList[i].part, i < 4 ? 1 : 2) << i;
    EXPECT_EQ(u.itemList[i].grade, 1) << i;
  }
}

TEST_F(NewGameTest, StartingNamesFollowTheLanguageOfTheMoment) {
  DataManager::getInstance()->languageIndex = 1;
  UserData u;
  EXPECT_EQ(u.unitList[0].customName, "ko 40201");
  EXPECT_EQ(u.arenaGreeting, "ko 10159");
  // A name is stored as text, not as an id, so a later change of language leaves it in the old
  // one.
  DataManager::getInstance()->languageIndex = 2;
  EXPECT_EQ(u.unitList[0].customName, "ko 40201");
}

TEST_F(NewGameTest, ResetClearsWhatAGameGathered) {
  UserData u;
  u.setGold(5);
  u.setLastDungeonCount(9);
  u.arenaRankList.resize(3);
  u.arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  u.win = 4;
  u.server_addr = "http://example.invalid/";
  u.boxesOpened = 8;
  u.stageClearWaves.fill(3);
  // The reset replaces the roster instead of adding to it, hence four units and not eight, and ids
  // start again at 10001.
  u.resetData();
  EXPECT_EQ(u.getGold(), 0.0);
  EXPECT_EQ(u.getLastDungeonCount(), 0);
  EXPECT_TRUE(u.arenaRankList.empty());
  EXPECT_EQ(u.arenaOpponent, nullptr);
  EXPECT_EQ(u.win, 0);
  EXPECT_EQ(u.server_addr, "");
  EXPECT_EQ(u.boxesOpened, 0);
  EXPECT_EQ(u.stageClearWaves[1], -1);
  EXPECT_EQ(u.unitList.size(), 4u);
  EXPECT_EQ(u.unitList[0].unitId, 10001);
}

// The guard's mask would shift every later draw of the game if it came from the shared engine.
TEST_F(NewGameTest, TheCurrencyGuardDrawsNothingFromTheSharedEngine) {
  // Made before the guard, so that draws in the guard's constructor would be recorded too.
  engine::testing::ScriptedRandom random;
  CurrencyGuard guard;
  guard.set(CurrencyGuard::Slot::Gold, 1234.0);
  // A new mask has to re-encode what is already stored, or the old amount would read back wrong.
  guard.newMask();
  EXPECT_EQ(guard.get(CurrencyGuard::Slot::Gold), 1234.0);
  EXPECT_TRUE(random.draws().empty());
}

TEST_F(NewGameTest, GuardedValuesLeaveNoPlainCopyInTheObject) {
  UserData u;
  // The value needs a distinctive byte pattern; zero, for one, would match any run of eight clear
  // bytes.
  const double gold = 8765432109.0;
  u.setGold(gold);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&u);
  const auto* pattern = reinterpret_cast<const unsigned char*>(&gold);
  // A search that returns the end found nothing. It covers the object's own bytes only, not memory
  // it points to.
  EXPECT_EQ(std::search(bytes, bytes + sizeof u, pattern, pattern + sizeof gold), bytes + sizeof u);
  EXPECT_EQ(u.getGold(), gold);
}

}  // namespace
