/*
 * Checks the promises the engine fixture makes to other tests: a data directory and an asset
 * folder of their own, a fixed clock and random seed, and helpers that search and print the node
 * tree. Settings, files, clock and random numbers are reached through their usual global access
 * points, so these tests show that the fixture has redirected or reset them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/SheetHelpers.h"
#include "engine/testing/TreeSearch.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {
class FixtureTest : public EngineTest {};
}  // namespace

TEST_F(FixtureTest, SettingsLiveInTheTestsOwnDataDirectory) {
  Settings::instance().setInt("probe", 7);
  // The changed setting reaches the disk within one frame; the background test below runs none.
  frames(1);
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/settings.json"));
  EXPECT_EQ(Files::instance().getWritablePath(), dataDir() + "/");
}

TEST_F(FixtureTest, FilesPutInTheAssetDirectoryAreFoundByName) {
  EXPECT_TRUE(std::filesystem::is_empty(assetDir()));
  std::filesystem::create_directories(assetDir() + "/data");
  std::FILE* f = std::fopen((assetDir() + "/data/probe.json").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("{}", f);
  // Closing flushes the buffered text, without which the read below could find an empty file.
  std::fclose(f);
  EXPECT_EQ(Files::instance().getStringFromFile("data/probe.json"), "{}");
  EXPECT_EQ(Files::instance().getSearchPaths().front(), assetDir() + "/");
}

TEST_F(FixtureTest, GoingToTheBackgroundWritesTheSettingsAtOnce) {
  Settings::instance().setInt("probe", 8);
  enterBackground();
  EXPECT_FALSE(Settings::instance().hasPendingChanges());
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/settings.json"));
}

TEST_F(FixtureTest, ClockAndRandomStartTheSameInEveryTest) {
  EXPECT_EQ(Clock::now(), START_TIME);
  // The first draw uses the fixture's own seeding; reseeding with SEED must give the same number
  // again.
  const int first = Random::intInRange(1, 1000000);
  Random::seed(SEED);
  EXPECT_EQ(Random::intInRange(1, 1000000), first);
}

TEST_F(FixtureTest, TreeSearchAndDump) {
  engine::testing::registerFrame("hero.png", Size(32, 48));
  Node* group = Node::create();
  group->setName("group");
  Sprite* hero = Sprite::createWithSpriteFrameName("hero.png");
  ASSERT_NE(hero, nullptr);
  // The second argument is the z order and the third the tag, which the dump prints as "tag=77
  // z=2".
  group->addChild(hero, 2, 77);
  scene()->addChild(group);
  EXPECT_EQ(engine::testing::findByTag(scene(), 77), hero);
  EXPECT_EQ(engine::testing::findByName(scene(), "group"), group);
  const std::string dump = engine::testing::dumpTree(scene());
  EXPECT_NE(dump.find("frame='hero.png'"), std::string::npos);
  EXPECT_NE(dump.find("tag=77 z=2"), std::string::npos);
}
