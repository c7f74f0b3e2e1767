/*
 * Checks how DataManager turns the stage and text files into lookup tables, and how it reports
 * damage in them. Each test prepares its files and then calls dm(), whose first call builds the
 * instance and parses them; tests that change the files later destroy the instance or call
 * parseJsonData. The same input is judged in two ways: the tables drop a bad row and keep the
 * others, while masterDataProblem names what is wrong.
 */
#include "datamanager_fixture.h"

namespace {

// languageIndex 0, 1 and 2 pick the "en", "kr" and "jp" texts of a row.
const char* kTexts = R"([
  {"index": 10001, "en": "Start", "kr": "시작", "jp": "スタート"},
  {"index": 10002, "en": "Quit", "kr": "종료", "jp": "終了"}
])";

TEST_F(DataManagerTest, StageRowsAreReadWithEveryField) {
  writeAsset("data/stageData.json", R"([{"stageKey": "3_02_007", "stageMapIndex": 3, "stageLevelIndex": 2,
      "stageWaveIndex": 7, "monsterIndex1": 51, "monsterIndex2": 52, "monsterIndex3": 53, "monsterIndex4": 54,
      "monsterIndex5": 55, "enemyCount": 12, "enemyLevel": 30, "rewardCoin": 400, "bossIndex": 87,
      "bossLevel": -1}])");
  const StageInfo* row = dm().findStageInfo("3_02_007");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->stageKey, "3_02_007");
  const int32_t fields[] = {row->stageMapIndex, row->stageLevelIndex, row->stageWaveIndex, row->monsterIndex1,
                            row->monsterIndex2, row->monsterIndex3,   row->monsterIndex4,  row->monsterIndex5,
                            row->enemyCount,    row->enemyLevel,      row->rewardCoin,     row->bossIndex,
                            row->bossLevel};
  // All the values differ, so two members read into each other's fields would be noticed. The -1
  // shows that negative numbers are kept.
  const int32_t expected[] = {3, 2, 7, 51, 52, 53, 54, 55, 12, 30, 400, 87, -1};
  EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(expected)));
  EXPECT_EQ(dm().findStageInfo("3_02_008"), nullptr);
}

TEST_F(DataManagerTest, MissingIntegersReadAsZeroAndTheLaterOfTwoKeysWins) {
  writeAsset("data/stageData.json", R"([{"stageKey": "1_01_001", "enemyCount": 5, "rewardCoin": 9},
      {"stageKey": "1_01_001", "enemyCount": 6}])");
  const StageInfo* row = dm().findStageInfo("1_01_001");
  ASSERT_NE(row, nullptr);
  // The later row replaces the earlier one whole and is not merged with it: the 9 coins of the
  // first row are gone, and the missing member reads as 0.
  EXPECT_EQ(row->enemyCount, 6);
  EXPECT_EQ(row->rewardCoin, 0);
  EXPECT_EQ(row->monsterIndex1, 0);
  EXPECT_EQ(dm().stageInfos.size(), 1u);
}

TEST_F(DataManagerTest, BadStageRowsAreSkippedAndTheOthersKept) {
  writeAsset("data/stageData.json", R"([
    {"stageKey": "1_01_001", "enemyCount": 5},
    7, null, "1_01_002", [1, 2], {},
    {"stageKey": 1001},
    {"stageKey": "1_01_003", "enemyCount": "5"},
    {"stageKey": "1_01_004", "enemyLevel": 2.5},
    {"stageKey": "1_01_005", "rewardCoin": 3000000000},
    {"stageKey": "1_01_006", "bossIndex": true},
    {"stageKey": "1_01_007", "monsterIndex1": null},
    {"stageKey": "1_01_008", "monsterIndex2": {"id": 3}},
    {"stageKey": "1_01_009", "enemyCount": 7, "unknownMember": "kept quiet"}
  ])");
  // Only rows 001 and 009 remain. One integer member of the wrong kind drops its whole row, be it
  // a text, a fraction, a boolean, null, an object or a number above 2147483647. A member that is
  // absent reads as 0, but an explicit null does not, and unknown members are ignored.
  EXPECT_EQ(dm().stageInfos.size(), 2u);
  ASSERT_NE(dm().findStageInfo("1_01_001"), nullptr);
  EXPECT_EQ(dm().findStageInfo("1_01_001")->enemyCount, 5);
  ASSERT_NE(dm().findStageInfo("1_01_009"), nullptr);
  EXPECT_EQ(dm().findStageInfo("1_01_009")->enemyCount, 7);
}

TEST_F(DataManagerTest, TextsInEachLanguage) {
  writeAsset("data/localString.json", kTexts);
  DataManager& d = dm();
  EXPECT_EQ(d.getLocalStringData(10001), "Start");
  // The language is applied at lookup, so changing it takes effect without parsing again.
  d.languageIndex = 1;
  EXPECT_EQ(d.getLocalStringData(10001), "시작");
  d.languageIndex = 2;
  EXPECT_EQ(d.getLocalStringData(10002), "終了");
}

TEST_F(DataManagerTest, TheStoredLanguageChoosesTheColumnFromTheStart) {
  writeAsset("data/localString.json", kTexts);
  // Stored before the first dm(), since the language is taken from the settings when the instance
  // is created.
  settings().setInt("local_string", 1);
  EXPECT_EQ(dm().getLocalStringData(10002), "종료");
}

TEST_F(DataManagerTest, AnUnknownTextIdShowsItsNumber) {
  writeAsset("data/localString.json", kTexts);
  EXPECT_EQ(dm().getLocalStringData(-5), "error: -5");
  EXPECT_EQ(dm().getLocalStringData(12345), "error: 12345");
}

TEST_F(DataManagerTest, BadTextRowsAreSkipped) {
  writeAsset("data/localString.json", R"([
    {"index": 1, "en": "one", "kr": "하나", "jp": "一"},
    {"en": "no index", "kr": "", "jp": ""},
    {"index": "2", "en": "two", "kr": "둘", "jp": "二"},
    {"index": 3, "en": "three", "kr": "셋"},
    {"index": 4, "en": "four", "kr": 4, "jp": "四"},
    {"index": 5.5, "en": "five", "kr": "다섯", "jp": "五"},
    false
  ])");
  // The rows kept are "one" and "no index". Empty texts are accepted, but an absent or non-text
  // language drops the row, as does an index that is quoted or has a fraction.
  EXPECT_EQ(dm().localStrings.size(), 2u);
  EXPECT_EQ(dm().getLocalStringData(1), "one");
  EXPECT_EQ(dm().getLocalStringData(0), "no index");  // a missing index reads as 0
  for (int id : {2, 3, 4, 5}) EXPECT_EQ(dm().getLocalStringData(id), "error: " + std::to_string(id));
}

TEST_F(DataManagerTest, FilesThatAreNotOneArrayGiveEmptyTables) {
  // The rows in the last few texts would suit both tables, so it is the text around them that
  // empties the tables: an object instead of a list, something after the end, or a missing
  // bracket. The long run of open brackets checks that very deep nesting is turned down without
  // exhausting the stack.
  const std::string bad[] = {
      "",
      "not json",
      "[]",
      R"({"stageKey": "1_01_001"})",
      R"([{"stageKey": "1_01_001", "index": 1, "en": "a", "kr": "b", "jp": "c"}] trailing)",
      R"([{"stageKey": "1_01_001", "index": 1, "en": "a", "kr": "b", "jp": "c"})",
      std::string(100000, '['),
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 80));
    writeAsset("data/stageData.json", text);
    writeAsset("data/localString.json", text);
    // Without this, dm() would return the instance that parsed the previous case.
    DataManager::destroyInstance();
    EXPECT_TRUE(dm().stageInfos.empty());
    EXPECT_TRUE(dm().localStrings.empty());
  }
}

TEST_F(DataManagerTest, AByteOrderMarkBeforeTheArrayIsReadPast) {
  writeAsset("data/stageData.json", "\xEF\xBB\xBF[{\"stageKey\": \"1_01_001\"}]");
  writeAsset("data/localString.json", std::string("\xEF\xBB\xBF") + kTexts);
  EXPECT_NE(dm().findStageInfo("1_01_001"), nullptr);
  EXPECT_EQ(dm().getLocalStringData(10001), "Start");
}

TEST_F(DataManagerTest, MissingFilesGiveEmptyTablesAndErrorTexts) {
  EXPECT_TRUE(dm().stageInfos.empty());
  EXPECT_EQ(dm().findStageInfo("1_01_001"), nullptr);
  EXPECT_EQ(dm().getLocalStringData(10001), "error: 10001");
}

TEST_F(DataManagerTest, ReparsingReplacesBothTables) {
  writeAsset("data/localString.json", kTexts);
  writeAsset("data/stageData.json", R"([{"stageKey": "1_01_001"}])");
  // This first call parses the files written above; the two writes after it only matter once
  // parseJsonData runs.
  DataManager& d = dm();
  writeAsset("data/localString.json", R"([{"index": 7, "en": "seven", "kr": "", "jp": ""}])");
  writeAsset("data/stageData.json", "[]");
  d.parseJsonData();
  EXPECT_EQ(d.localStrings.size(), 1u);
  EXPECT_EQ(d.getLocalStringData(10001), "error: 10001");
  // A parse that finds no rows still clears the table, so the stage from the first parse does not
  // linger.
  EXPECT_TRUE(d.stageInfos.empty());
}

}  // namespace

namespace {

struct Damage {
  const char* file;
  std::string text;
  std::string problem;  // after "<path>: "
};

// The master data the game must refuse to start on: each case names the file and, for a row, which
// row and member.
TEST_F(DataManagerTest, DamagedMasterDataIsNamedWithItsFileRowAndMember) {
  const std::string goodStage = R"([{"stageKey": "1_01_001", "monsterIndex1": 51, "enemyCount": 8}])";
  const Damage cases[] = {
      {"data/stageData.json", "", "is empty"},
      {"data/stageData.json", "not json", "is not valid JSON"},
      {"data/stageData.json", "[]", "is not a list of rows"},
      {"data/stageData.json", R"({"stageKey": "1_01_001"})", "is not a list of rows"},
      {"data/stageData.json", R"([{"stageKey": "1_01_001", "monsterIndex1": 51, "enemyCount": 8}, 7])",
       "row 2 is not an object"},
      {"data/stageData.json", R"([{"stageKey": 1001}])", "row 1: \"stageKey\" is missing or not a text"},
      {"data/stageData.json", R"([{"stageKey": "1_01_003", "monsterIndex1": 51, "enemyCount": "5"}])",
       "row 1 (1_01_003): \"enemyCount\" is not a 32-bit whole number"},
      {"data/stageData.json", R"([{"stageKey": "1_01_004", "monsterIndex1": 51}])",
       "row 1 (1_01_004): \"enemyCount\" is missing or below 1"},
      {"data/stageData.json", R"([{"stageKey": "1_01_005", "enemyCount": 8}])",
       "row 1 (1_01_005): no \"monsterIndex1\" to \"monsterIndex5\" names a monster"},
      {"data/stageData.json", R"([{"stageKey": "1_01_006", "monsterIndex1": 51, "enemyCount": 8, "rewardCoin": 3e9}])",
       "row 1 (1_01_006): \"rewardCoin\" is not a 32-bit whole number"},
      {"data/localString.json", "[]", "is not a list of rows"},
      {"data/localString.json", R"([{"index": 1, "en": "one", "kr": "하나", "jp": "一"}, {"index": 2.5}])",
       "row 2: \"index\" is not a 32-bit whole number"},
      {"data/localString.json", R"([{"index": 3, "en": "three", "kr": "셋"}])",
       "row 1 (index 3): \"jp\" is missing or not a text"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.text);
    // Both files are first written whole and then one is overwritten by the case, so the reported
    // problem can only come from that file.
    writeAsset("data/stageData.json", goodStage);
    writeAsset("data/localString.json", kTexts);
    writeAsset(c.file, c.text);
    DataManager::destroyInstance();
    const std::string expected = engine::Files::instance().fullPathForFilename(c.file) + ": " + c.problem;
    // Only the start of the message is compared, so it may go on with further detail after the
    // expected words.
    EXPECT_EQ(dm().masterDataProblem.substr(0, expected.size()), expected);
  }
}

TEST_F(DataManagerTest, WholeMasterDataHasNoProblemAndAMissingFileIsNamed) {
  // The smallest stage row that passes: a single monster, in whichever of the five members, and an
  // enemy count of 1.
  writeAsset("data/stageData.json", R"([{"stageKey": "1_01_001", "monsterIndex5": 51, "enemyCount": 1}])");
  // A missing file is named by its asset name, not by a full path as a damaged one is.
  EXPECT_EQ(dm().masterDataProblem, "data/localString.json is missing from the assets");
  writeAsset("data/localString.json", kTexts);
  // Parsing again also renews the problem text, so the complaint about the missing file does not
  // outlast its cause.
  dm().parseJsonData();
  EXPECT_EQ(dm().masterDataProblem, "");
}

}  // namespace
