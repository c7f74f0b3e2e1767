// The opponent record from a player_info_get or battle_start reply: its numbers and texts by member
// name, and its line-up decoded from the snapshot the player state writes, with every untrusted
// record held to the game's tables.
#include <gtest/gtest.h>

#include <climits>

#include "arena/ArenaScene.h"
#include "arena/OpponentUnitCheck.h"
#include "arena_fixture.h"

namespace {

using arena_test::asDecoded;
using arena_test::json;
using arena_test::knownUnit;
using arena_test::quoted;
using arena_test::saveData;

class OpponentDecoderTest : public arena_test::ArenaTest {
 protected:
  // Decodes a reply carrying the save_data integers (and a fixed profile) into `opponent`.
  void decode(const std::vector<int32_t>& save) { decodeText(UserData::vectorToString(save)); }
  void decodeText(const std::string& save) {
    ArenaScene::updateArenaEnemyUserInfo(&opponent, json(R"({"nickname": "Kael", "save_data": )" + quoted(save) + "}"));
  }
  ArenaEnemyUnitInfo opponent;
};

TEST_F(OpponentDecoderTest, ProfileComesFromTheMembersAndTheRankData) {
  ArenaScene::updateArenaEnemyUserInfo(&opponent, json(R"({"error": "0", "nickname": "Kael", "ranking": "12",
      "win": "30", "defeat": "9", "point": "1800", "comment_count": "4", "report_count": "2",
      "rank_data": "0 3 106 112 0", "save_data": "0"})"));
  EXPECT_EQ(opponent.nickname, "Kael");
  EXPECT_EQ(opponent.ranking, 12);
  EXPECT_EQ(opponent.win, 30);
  EXPECT_EQ(opponent.defeat, 9);
  EXPECT_EQ(opponent.point, 1800);
  EXPECT_EQ(opponent.commentCount, 4);
  EXPECT_EQ(opponent.reportCount, 2);
  EXPECT_EQ(opponent.greeting, "");  // count 0: unchanged, and the country read at position 1
  EXPECT_EQ(opponent.countryCode, "jp");

  // The next reply replaces the numbers and the name, and keeps what its rank_data does not carry.
  opponent.greeting = "Hey";
  ArenaScene::updateArenaEnemyUserInfo(&opponent, json(R"({"nickname": 5, "win": "x", "rank_data": "9 1"})"));
  EXPECT_EQ(opponent.nickname, "");
  EXPECT_EQ(opponent.win, 0);
  EXPECT_EQ(opponent.ranking, 0);
  EXPECT_EQ(opponent.greeting, "Hey");
  EXPECT_EQ(opponent.countryCode, "jp");

  ArenaScene::updateArenaEnemyUserInfo(nullptr, json("{}"));  // no opponent: nothing to do
}

TEST_F(OpponentDecoderTest, ALineUpRoundTripsThroughItsSnapshot) {
  const std::vector<UnitDataInfo> roster = {knownUnit(10001, 4, "Ayla"), knownUnit(10002, 21, "\xEC\x95\x88\xEB\x85\x95"),
                                            knownUnit(10003, 1, "")};
  decode(saveData(roster));
  ASSERT_EQ(opponent.units.size(), roster.size());
  for (size_t i = 0; i < roster.size(); ++i) EXPECT_EQ(opponent.units[i], asDecoded(roster[i])) << i;
  EXPECT_FLOAT_EQ(opponent.units[0].bonusStats[0], 2.5f);  // 250 in the text
}

TEST_F(OpponentDecoderTest, TheNewGamesRosterSurvivesTheChecks) {
  UserData player;
  ASSERT_FALSE(player.unitList.empty());
  decode(player.getArenaSaveData());
  ASSERT_EQ(opponent.units.size(), player.unitList.size());
  for (size_t i = 0; i < player.unitList.size(); ++i) {
    EXPECT_EQ(opponent.units[i], asDecoded(player.unitList[i])) << i;
  }
}

TEST_F(OpponentDecoderTest, ShortOrEmptyLineUpsEndWithTheCompletedRecords) {
  opponent.units = {knownUnit(1, 1, "old")};
  for (const char* empty : {"0", "", "-3", "junk"}) {
    decodeText(empty);
    EXPECT_TRUE(opponent.units.empty()) << '"' << empty << '"';
    opponent.units = {knownUnit(1, 1, "old")};
  }
  ArenaScene::updateArenaEnemyUserInfo(&opponent, json(R"({"nickname": "Kael"})"));
  EXPECT_TRUE(opponent.units.empty());

  // Three announced, two complete, the third cut inside its items.
  std::vector<int32_t> save = saveData({knownUnit(1, 2, "a"), knownUnit(2, 3, "b"), knownUnit(3, 4, "c")});
  const size_t length = (save.size() - 1) / 3;
  save.resize(1 + 2 * length + 60);
  decode(save);
  ASSERT_EQ(opponent.units.size(), 2u);
  EXPECT_EQ(opponent.units[1].unitId, 2);

  // More announced than written (the writer counts records it skips): the data's end ends it.
  save = saveData({knownUnit(1, 2, "a")});
  save[0] = 5;
  decode(save);
  EXPECT_EQ(opponent.units.size(), 1u);
  // Values past the last announced record are not read.
  save = saveData({knownUnit(1, 2, "a"), knownUnit(2, 3, "b")});
  save[0] = 1;
  decode(save);
  EXPECT_EQ(opponent.units.size(), 1u);
}

TEST_F(OpponentDecoderTest, UnknownUnitsAreDroppedAndTheRestKept) {
  struct Case {
    const char* what;
    void (*spoil)(UnitDataInfo&);
  };
  const Case cases[] = {
      {"class 0", [](UnitDataInfo& u) { u.classId = 0; }},
      {"a monster class", [](UnitDataInfo& u) { u.classId = 87; }},
      {"grade 6", [](UnitDataInfo& u) { u.grade = 6; }},
      {"grade -1", [](UnitDataInfo& u) { u.grade = -1; }},
      {"level 0", [](UnitDataInfo& u) { u.level = 0; }},
      {"level 100000000", [](UnitDataInfo& u) { u.level = 100000000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitDataInfo bad = knownUnit(2, 5, "bad");
    c.spoil(bad);
    decode(saveData({knownUnit(1, 4, "a"), bad, knownUnit(3, 6, "c")}));
    ASSERT_EQ(opponent.units.size(), 2u);
    EXPECT_EQ(opponent.units[0].unitId, 1);
    EXPECT_EQ(opponent.units[1].unitId, 3);
  }
}

TEST_F(OpponentDecoderTest, UnknownSkillsAndMisfitItemsAreTakenOff) {
  UnitDataInfo u = knownUnit(1, 9, "k");
  u.classSkills = {71001, 99999, 71084};
  u.learnedSkills = {70000, 71085, -1};
  u.activeSkills = {73001};  // a passive id is no active skill
  u.passiveSkills = {73045, 73046, 71001};
  u.equipment[1] = {false, 12001, 1, 0, 2, 1, 0, 0, {0, 0, 0, 0}, 0, 0, 0};  // a head in the body slot
  u.equipment[3] = {false, 41002, 4, 31, 11, 1, 0, 0, {0, 0, 0, 0}, 0, 0, 0};  // grade 11
  u.equipment[5] = {false, 41999, 4, 31, 2, 1, 0, 0, {0, 0, 0, 0}, 0, 0, 0};  // no such accessory
  const ItemDataInfo badPassive = {false, 13001, 1, 0, 3, 12, 40, 0, {5, 6, 7, 8}, 0, 0, 12345};
  u.equipment[0] = badPassive;
  decode(saveData({u}));
  ASSERT_EQ(opponent.units.size(), 1u);
  const UnitDataInfo& d = opponent.units[0];
  EXPECT_EQ(d.classSkills, (std::vector<int32_t>{71001, 71084}));
  EXPECT_EQ(d.learnedSkills, std::vector<int32_t>{70000});
  EXPECT_TRUE(d.activeSkills.empty());
  EXPECT_EQ(d.passiveSkills, std::vector<int32_t>{73045});
  for (size_t slot : {0, 1, 3, 5}) EXPECT_EQ(d.equipment[slot], ItemDataInfo{}) << slot;
  EXPECT_EQ(d.equipment[2], u.equipment[2]);
  EXPECT_EQ(d.equipment[4], u.equipment[4]);
}

TEST_F(OpponentDecoderTest, AtMostThirtyTwoUnitsAreBuilt) {
  std::vector<UnitDataInfo> roster;
  roster.push_back(knownUnit(100, 0, "dropped"));  // does not count toward the 32
  for (int i = 0; i < 40; ++i) roster.push_back(knownUnit(1 + i, 1 + i % 25, "u"));
  decode(saveData(roster));
  ASSERT_EQ(opponent.units.size(), kMaxOpponentUnits);
  EXPECT_EQ(opponent.units.front().unitId, 1);
  EXPECT_EQ(opponent.units.back().unitId, 32);
}

TEST_F(OpponentDecoderTest, HostileCountsAndBytesNeitherOverrunNorLeakInvalidText) {
  const std::vector<int32_t> one = saveData({knownUnit(1, 2, "Ayla")});
  const size_t nameAt = one.size() - 6;  // 5, 'A', 'y', 'l', 'a', 0
  ASSERT_EQ(one[nameAt], 5);
  const size_t firstListAt = 1 + 42;

  // A list that announces more ids than the text holds cuts the record off: no unit, no huge list.
  for (int32_t count : {INT_MAX, 1000000, 200}) {
    std::vector<int32_t> save = one;
    save[firstListAt] = count;
    decode(save);
    EXPECT_TRUE(opponent.units.empty()) << count;
  }
  // A huge unit count over a short text ends at the text's end.
  std::vector<int32_t> save = one;
  save[0] = INT_MAX;
  decode(save);
  EXPECT_EQ(opponent.units.size(), 1u);

  // A name of bytes that are no UTF-8 comes out with replacement characters, never as they were.
  save = one;
  save[nameAt + 1] = -1;   // 0xFF
  save[nameAt + 2] = -61;  // 0xC3 with no continuation after it
  decode(save);
  ASSERT_EQ(opponent.units.size(), 1u);
  EXPECT_EQ(opponent.units[0].customName, "\xEF\xBF\xBD\xEF\xBF\xBD" "la");
  // A name count below 1 is an empty name.
  save = one;
  save[nameAt] = 0;
  save.resize(nameAt + 1);
  decode(save);
  ASSERT_EQ(opponent.units.size(), 1u);
  EXPECT_EQ(opponent.units[0].customName, "");
  // A trailing blank's 0 completes a record cut just before its name's last byte.
  std::string text = UserData::vectorToString(std::vector<int32_t>(one.begin(), one.end() - 1)) + " ";
  decodeText(text);
  ASSERT_EQ(opponent.units.size(), 1u);
  EXPECT_EQ(opponent.units[0].customName, "Ayla");
  decodeText(text.substr(0, text.size() - 1));
  EXPECT_TRUE(opponent.units.empty());
}

}  // namespace
