// The stage strip's title by battle kind, the banners' timelines at both battle speeds, the mining
// tallies and the speed switch.
#include "board_side_fixture.h"
#include "engine/io/Settings.h"
#include "engine/text/Label.h"
#include "frontend/WorldMapLayer.h"

namespace scene_test {
namespace {

using engine::Vec2;

// The tests drive a real stage battle screen by hand: they set the shared battle values on
// dataManager and userData, call the screen's banner or title method, then tick time and look the
// labels up again by text. battleSpeed multiplies durations, so 0.5 is the fast setting and 1 the
// normal one.
class BannersTest : public BoardSideTest {
 protected:
  // The labels of the banner depth with the text.
  static engine::Label* bannerLabel(BattleScene* screen, const std::string& text) {
    engine::Label* last = nullptr;  // the newest of them
    // Only direct children of the screen are searched, and nullptr means that no such banner
    // stands, which is how the tests check that one has been removed.
    for (engine::Node* child : screen->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child);
      if (label && child->getLocalZOrder() == 22 && label->getString() == text) last = label;
    }
    return last;
  }
};

TEST_F(BannersTest, ThePassingBannerRunsItsTimelineTimesTheBattleSpeed) {
  for (float speed : {1.f, 0.5f}) {
    SCOPED_TRACE(speed);
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    dataManager->battleSpeed = speed;
    const Vec2 p = screen->bannerPoint();
    screen->showBattleMessageOnce("Boss", "comes");
    engine::Label* title = bannerLabel(screen, "Boss");
    engine::Label* subtitle = bannerLabel(screen, "comes");
    ASSERT_TRUE(title && subtitle);
    // Read before any time passes, so these are the starting points: the title 1000 to the right,
    // the subtitle 1000 to the left.
    EXPECT_EQ(title->getPosition(), p + Vec2(1000, 16));
    EXPECT_EQ(subtitle->getPosition(), p + Vec2(-1000, -24));
    // The extra 0.05 s carries the check just past the end of the slide: 1.85 s at speed 1, 0.95 s
    // at speed 0.5.
    tick(1.8f * speed + 0.05f);  // waited s, moved 0.8 s x s
    EXPECT_EQ(title->getPosition(), p + Vec2(0, 16));
    EXPECT_EQ(subtitle->getPosition(), p + Vec2(0, -24));
    // The whole run is then 3.6 times the speed plus the 0.05 s, by which time both labels must be
    // gone.
    tick(1.8f * speed);
    EXPECT_EQ(bannerLabel(screen, "Boss"), nullptr);
    EXPECT_EQ(bannerLabel(screen, "comes"), nullptr);
    // An empty scene takes over so that the next pass opens a fresh screen; screen must not be
    // used after this.
    director()->replaceScene(engine::Scene::create());
    frames(2);
  }
}

TEST_F(BannersTest, TheStandingBannerStays) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  dataManager->battleSpeed = 1.f;
  tick(3.f);  // the opening banner's bar has faded
  screen->showBattleMessage("Cleared", "well done");
  // Far longer than the 3.6 s a passing banner lasts at this speed.
  tick(10.f);
  ASSERT_NE(bannerLabel(screen, "Cleared"), nullptr);
  EXPECT_EQ(bannerLabel(screen, "Cleared")->getPosition(), screen->bannerPoint() + Vec2(0, 16));
  EXPECT_EQ(screen->bannerBar->getOpacity(), 180);
}

TEST_F(BannersTest, TheWaveBannerHoldsFourTimesAsLongInTheArena) {
  struct Case {
    int type;
    int matchType;
    std::string caption;
    // In seconds before the battle speed is applied.
    float hold;
  };
  // Both arena match types hold for 4 but differ in caption; a caption starting with # is a text
  // number.
  for (const Case& c : {Case{kBattleStage, 1, "Wave 1 Start", 1}, Case{kBattleArena, 1, "#10168", 4},
                        Case{kBattleArena, 2, "#10167", 4}, Case{kBattleBoss, 1, "#10166", 1}}) {
    SCOPED_TRACE(c.type);
    BattleScene* screen = openStageBattle();
    ASSERT_NE(screen, nullptr);
    userData->ArenaMatchType = c.matchType;
    dataManager->battleSpeed = 0.5f;
    // "#10168" loses its first character and becomes the number 10168, whose local string is the
    // caption to look for.
    const std::string caption = c.caption[0] == '#' ? dataManager->getLocalStringData(std::stoi(c.caption.substr(1)))
                                                    : c.caption;
    tick(3.f);  // the opening banner is gone
    // The banner reads the battle kind when it starts; the stage board keeps running as a stage.
    dataManager->BattleType = c.type;
    screen->showBattleStartBar();
    dataManager->BattleType = kBattleStage;
    engine::Label* label = bannerLabel(screen, caption);
    ASSERT_NE(label, nullptr);
    // Stops 0.05 s before the hold ends: 1.35 s for a hold of 1, 2.85 s for a hold of 4. A shorter
    // hold would already have moved the label.
    tick(0.5f * (1 + 0.8f + c.hold) - 0.05f);
    EXPECT_EQ(label->getPosition(), screen->bannerPoint() + Vec2(0, 16));
    // Runs 0.05 s past the slide out, so a longer hold would leave the label standing. It is
    // searched for again because the old pointer may no longer be valid.
    tick(0.5f * 0.8f + 0.1f);
    EXPECT_EQ(bannerLabel(screen, caption), nullptr);
    director()->replaceScene(engine::Scene::create());
    frames(2);
  }
}

TEST_F(BannersTest, TheTitleFollowsTheBattleKind) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->stageBar.stageTitle, WorldMapLayer::getStageName(1) + " 1 - 1");
  struct Case {
    int type;
    int code;
    std::string title;
  };
  // The order matters: the last case expects the title that the boss case before it left behind.
  const Case cases[] = {{kBattleMiningEvent, 0, dataManager->getLocalStringData(10128)},
                        {kBattleSubEvent, 0, dataManager->getLocalStringData(10129)},
                        {kBattleCrystalMine, 94, dataManager->getLocalStringData(10092)},
                        {kBattleBoss, 89, dataManager->getLocalStringData(10095)},
                        {kBattleBoss, 12, dataManager->getLocalStringData(10095)}};  // unknown: kept
  for (const Case& c : cases) {
    dataManager->BattleType = c.type;
    userData->currentSubBossCode = c.code;
    // The battle kind changed after the screen opened, so the title is rebuilt by hand.
    screen->getMapNameProcess();
    EXPECT_EQ(screen->stageBar.stageTitle, c.title) << c.type << " " << c.code;
  }
  dataManager->BattleType = kBattleArena;
  // A ranking of 0 reads as "Unranked.", while the opponent's 3 reads as "Rank. 3"; the player's
  // own side comes first.
  userData->ranking = 0;
  userData->arenaNickname = "me";
  userData->arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  userData->arenaOpponent->ranking = 3;
  userData->arenaOpponent->nickname = "foe";
  screen->getMapNameProcess();
  EXPECT_EQ(screen->stageBar.stageTitle, "Unranked. me  vs  Rank. 3 foe");
}

TEST_F(BannersTest, TheMiningEventShowsBothTalliesTheCrystalOneBelow) {
  BattleScene* screen = openStageBattle(kBattleMiningEvent);
  ASSERT_NE(screen, nullptr);
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  ASSERT_TRUE(screen->miningTally.orbTallyIcon && screen->miningTally.crystalTallyIcon);
  EXPECT_EQ(screen->miningTally.orbTallyIcon->getPosition(), Vec2(w - 100, h - 180));
  EXPECT_EQ(screen->miningTally.crystalTallyIcon->getPosition(), Vec2(w - 100, h - 220));
  // The flag true picks the crystal tally. The amounts add up, 1500 + 500 = 2000, shown as 2.00K,
  // and the orb tally stays at 0.
  screen->addMiningSumUi(true, 1500);
  screen->addMiningSumUi(true, 500);
  EXPECT_EQ(screen->miningTally.crystalTallyLabel->getString(), "+ 2.00K");
  EXPECT_EQ(screen->miningTally.orbTallyLabel->getString(), "+ 0");
}

TEST_F(BannersTest, TheSpeedSwitchAlternatesNormalAndFastAndIsStored) {
  BattleScene* screen = openStageBattle();
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(dataManager->battleSpeed, 0.5f);
  screen->changeBattleSpeed(nullptr);
  EXPECT_FLOAT_EQ(dataManager->battleSpeed, 1.f);
  // The fallback of 0 matches neither speed, so a value that was not stored fails the check.
  EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("battle_speed", 0), 1.f);
  screen->changeBattleSpeed(nullptr);
  EXPECT_FLOAT_EQ(dataManager->battleSpeed, 0.5f);
  EXPECT_FLOAT_EQ(engine::Settings::instance().getFloat("battle_speed", 0), 0.5f);
}

}  // namespace
}  // namespace scene_test
