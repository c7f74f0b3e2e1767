// A ranked arena battle fought to its end on the main screen: the opponent's joins and the
// global-skill casts come from the seeded engines, so the same seed and the same opponent give the
// same battle, the same result and the same save bytes once the server's answer is credited.
#include <optional>
#include <string>
#include <vector>

#include "PeerWorld.h"
#include "arena/ArenaScene.h"
#include "battle/BattleBoard.h"
#include "battle/BattleStates.h"
#include "engine/io/Json.h"
#include "model/data/BattleTypes.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"
#include "model/units/Unit.h"
#include "scene/arena/ArenaJoinButton.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Battle seconds the test's battles last: enough for both sides to meet, short enough to run fast.
constexpr int kBattleSeconds = 90;

struct Outcome {
  // The opponent's units that joined, with the damage each dealt.
  std::vector<std::pair<int, double>> joinedDamage;  // class id, total damage
  std::string result;  // the battle_result the board sent: "1" won, "2" lost
  std::string body;    // the battle_end_modify body as it went out
  int framesToEnd = 0;
  std::vector<float> trace;  // the opponent's joins: joined, x, y per unit
  double crystals = 0;
  std::optional<std::vector<char>> save;
};

class ArenaBattleRunTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    start = userData->toSaveContent();
  }

  // One ranked battle from the same player state: the roster and the opponent fixed, the engines
  // seeded, the player's ready buttons tapped as they light up, the server's answer given.
  Outcome fight(uint32_t seed, const std::vector<UnitDataInfo>* opponentUnits = nullptr) {
    Outcome out;
    director()->replaceScene(engine::Scene::create());
    frames(1);
    userData->applySaveContent(start);
    userData->unitList.clear();
    for (int classId : {1, 2, 3, 5, 6, 7}) {
      UnitDataInfo unit = userData->getNewUnitDataInfo(classId, 2, "own" + std::to_string(classId));
      unit.level = 40;
      userData->unitList.push_back(unit);
    }
    userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
    userData->arenaOpponent->nickname = "Knight ~\xc3\xa9";
    if (opponentUnits) {
      userData->arenaOpponent->units = *opponentUnits;
    } else {
      for (int classId : {4, 8, 9, 10, 1, 2}) {
        UnitDataInfo unit = userData->getNewUnitDataInfo(classId, 2, "foe" + std::to_string(classId));
        unit.level = 40;
        userData->arenaOpponent->units.push_back(unit);
      }
    }
    userData->arenaAccount = "acct-7";
    userData->server_addr = "http://127.0.0.1:9/";
    userData->win = 3;
    userData->defeat = 2;
    userData->point = 140;
    userData->ArenaMatchType = 2;
    engine::Random::seed(seed);
    engine::CRandom::srand(seed);
    BattleScene* screen = openMainScreen(BattleScene::kModeStageBattle, kBattleArena);
    if (!screen || !screen->board) return out;
    screen->board->wave.timeLeft = kBattleSeconds;
    const int bound = 60 * (kBattleSeconds + 30);
    while (screen->board->battleState != kBattleFinished && out.framesToEnd < bound) {
      for (ArenaJoinButton* button : screen->arenaBar.ownJoinButtons.raw()) {
        if (button->joinReady && button->inView) button->joinUnitCallback(nullptr);
      }
      frames(1);
      ++out.framesToEnd;
    }
    for (ArenaJoinButton* b : screen->arenaBar.enemyJoinButtons.raw()) {
      if (b->joinUnit->isJoined) out.joinedDamage.emplace_back(b->joinUnit->classId, b->joinUnit->totalDamage);
      out.trace.push_back(b->joinUnit->isJoined ? 1.f : 0.f);
      out.trace.push_back(b->joinUnit->getPositionX());
      out.trace.push_back(b->joinUnit->getPositionY());
    }
    engine::HttpRequest* end = http.pendingWithTag("battle_end_modify_tag");
    if (!end) return out;
    engine::json::Document body;
    out.body = end->getRequestDataString();
    if (!engine::json::parse(out.body, body)) return out;
    out.result = body["battle_result"].GetString();
    const bool won = out.result == "1";
    const std::string reply = std::string("{\"error\":\"0\",\"win\":\"") + (won ? "4" : "3") + "\",\"defeat\":\"" +
                              (won ? "2" : "3") + "\",\"point\":\"" + (won ? "156" : "128") +
                              "\",\"gain_point\":\"" + (won ? "16" : "-12") + "\",\"gain_reward\":\"" +
                              (won ? "30" : "0") + "\"}";
    http.answer(end, 200, reply);
    frames(1);
    EXPECT_NE(screen->arenaBar.arenaResultPanel, nullptr);
    tick(4.f);
    EXPECT_EQ(screen->board->battleState, kBattleArenaWaitTouch);
    out.crystals = userData->getCrystal();
    out.save = FileOperation::readSlot(1);
    return out;
  }

  SaveContent start;
};

TEST_F(ArenaBattleRunTest, TheSameSeedAndOpponentGiveTheSameResultAndSaveBytes) {
  const Outcome first = fight(11);
  ASSERT_FALSE(first.result.empty()) << "the battle never reached the server's answer";
  ASSERT_TRUE(first.save.has_value());
  // The game-server client's encoding: "~" stays, the blank and each UTF-8 byte go lowercase.
  EXPECT_EQ(first.body, "{\"account\":\"acct-7\",\"battle_result\":\"" + first.result +
                            "\",\"opponent_nickname\":\"Knight%20~%c3%a9\",\"old_win\":\"3\","
                            "\"old_defeat\":\"2\",\"old_point\":\"140\"}");
  const Outcome again = fight(11);
  EXPECT_EQ(again.result, first.result);
  EXPECT_EQ(again.framesToEnd, first.framesToEnd);
  EXPECT_EQ(again.trace, first.trace);
  EXPECT_EQ(again.crystals, first.crystals);
  EXPECT_EQ(again.save, first.save) << "the same battle saves the same bytes";

  const Outcome other = fight(12);
  ASSERT_FALSE(other.result.empty());
  EXPECT_NE(other.trace, first.trace) << "another seed joins the opponent's units elsewhere";
}

// The test game server's generated players fight as a real player's line-up does: every unit of
// theirs that joins deals damage, the sniper among them.
TEST_F(ArenaBattleRunTest, EveryJoinedUnitOfAGeneratedOpponentFights) {
  arena_peer::PeerWorld world;
  for (const char* nickname : {"Knight0009", "Knight0030", "Knight0034"}) {
    SCOPED_TRACE(nickname);
    const arena_peer::PeerPlayer* player = world.byNickname(nickname);
    ASSERT_NE(player, nullptr);
    engine::json::Document reply;
    reply.SetObject();
    reply.AddMember("nickname", engine::json::Value(nickname, reply.GetAllocator()), reply.GetAllocator());
    reply.AddMember("save_data", engine::json::Value(player->saveData.c_str(), reply.GetAllocator()), reply.GetAllocator());
    ArenaEnemyUnitInfo opponent;
    ArenaScene::updateArenaEnemyUserInfo(&opponent, reply);
    ASSERT_FALSE(opponent.units.empty());
    bool sniper = false;
    for (UnitDataInfo& unit : opponent.units) {
      sniper = sniper || unit.classId == 7;
      unit.level = 40;  // a match for the own side's units
    }
    ASSERT_TRUE(sniper) << "each of these line-ups holds a sniper";
    const Outcome battle = fight(11, &opponent.units);
    ASSERT_FALSE(battle.result.empty()) << "the battle never reached the server's answer";
    ASSERT_FALSE(battle.joinedDamage.empty()) << "the opponent joined nobody";
    for (const auto& [classId, damage] : battle.joinedDamage) EXPECT_GT(damage, 0) << "class " << classId << " never hit";
  }
}

}  // namespace
}  // namespace scene_test
