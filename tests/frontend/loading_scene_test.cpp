/*
 * Checks the scene shown between two screens, in its two faces: a random tip, or a versus picture
 * before an arena battle. A test sets the player data first, because the face, names and ranks are
 * expected to follow from it, then shows the scene and looks up sprites and labels by frame name
 * or text. The step to the next screen goes through a statically installed builder, which here
 * makes a bare marker layer that can be recognised by its type. Timing is checked by running
 * frames and watching the director's transition.
 */
#include <gtest/gtest.h>

#include "engine/director/TransitionFade.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/testing/SheetHelpers.h"
#include "frontend/LoadingScene.h"
#include "model/data/BattleTypes.h"
#include "frontend_fixture.h"
#include "frontend_nodes.h"

namespace {

using namespace frontend_test;
using engine::Vec2;

// What the loading scene fades to here: the builder the test installs, as the application installs
// the main screen's.
class NextScreen : public engine::Layer {};

// The marker layer is the scene's one child. The hand-over test relies on that: it checks the
// child count and then the type of the first child.
engine::Scene* buildNextScreen() {
  engine::Scene* scene = engine::Scene::create();
  if (auto* layer = engine::create<NextScreen>()) scene->addChild(layer);
  return scene;
}

// Installs the marker builder for a test and clears it again afterwards. The builder is set
// through a static function, so without the reset in TearDown it would still be set when another
// test runs.
class LoadingSceneTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    useGameArt();
    useDesign(640, 960);
    LoadingScene::installNextScreen(&buildNextScreen);
  }
  void TearDown() override {
    LoadingScene::installNextScreen(nullptr);
    FrontEndTest::TearDown();
  }
  // Gives null when the running scene holds anything but a single LoadingScene. The frame in
  // between lets the director make the new scene the running one before it is read.
  LoadingScene* showLoading() {
    director()->replaceScene(LoadingScene::createScene());
    frames(1);
    engine::Scene* running = director()->getRunningScene();
    return running->getChildrenCount() == 1 ? dynamic_cast<LoadingScene*>(running->getChildren().front()) : nullptr;
  }
  // The plates of the versus face, the player's first.
  static std::vector<engine::Sprite*> plates(LoadingScene* layer) { return sprites(layer, "btn_normal_n.png"); }
  // Takes the first label in tree order, so it depends on the rank being added to the plate before
  // the nickname. A plate with no label gives an empty string.
  static std::string rankOn(engine::Sprite* plate) {
    auto labels = all<engine::Label>(plate);
    return labels.empty() ? "" : labels.front()->getString();
  }
  // The walk visits its root as well, so the plate would match as a sprite and come out first if
  // it were not left out here.
  static std::string flagOn(engine::Sprite* plate) {
    auto flags = all<engine::Sprite>(plate, [plate](engine::Sprite* s) { return s != plate; });
    return flags.empty() ? "" : flags.front()->getSpriteFrameName();
  }
  // In these tests type 2 brings up the ranking sign and type 1 the friendly one. Call it before
  // showLoading, since the face is checked right after the scene appears.
  void startArenaBattle(int matchType) {
    dm().BattleType = kBattleArena;
    ud().ArenaMatchType = matchType;
  }
};

TEST_F(LoadingSceneTest, TheTipIsOneOfTheNineteen) {
  ud();  // a new game draws its own numbers
  // Both ends of the range are tried: draw 1 must show text 13001 and draw 19 text 13019.
  for (int draw : {1, 19}) {
    SCOPED_TRACE(draw);
    // It has to exist before the scene is shown, because the tip is drawn during showLoading. The
    // checks below want exactly one draw, asked for between 1 and 19.
    engine::testing::ScriptedRandom random({static_cast<double>(draw)});
    LoadingScene* layer = showLoading();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B::BLACK);
    ASSERT_EQ(random.draws().size(), 1u);
    EXPECT_EQ(random.ranges().front(), (std::pair<double, double>(1, 19)));
    engine::Label* tip = label(layer, dm().getLocalStringData(13000 + draw));
    ASSERT_NE(tip, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: a tip whose text begins with "error" fails.
    EXPECT_EQ(tip->getString().rfind("error", 0), std::string::npos);
    EXPECT_EQ(tip->getDimensions(), engine::Size(600, 120));
    EXPECT_EQ(tip->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    engine::Sprite* box = sprite(layer, "tipBox.png");
    ASSERT_EQ(tip->getParent(), box);
    EXPECT_EQ(box->getPosition(), Vec2(320, 140));
    EXPECT_EQ(box->getOpacity(), 40);
    EXPECT_EQ(tip->getPosition(), Vec2(box->getContentSize().width / 2 + 4, box->getContentSize().height / 2));
    EXPECT_NE(label(layer, "Now Loading..."), nullptr);
    EXPECT_EQ(sprite(layer, "arena_vsSpr.png"), nullptr);
  }
}

TEST_F(LoadingSceneTest, HandsOverAtOneAndAHalfSecondsAfterLettingUnusedArtGo) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  // No sprite shows this frame, so its leaving the cache marks the moment when unused art is let
  // go.
  engine::testing::registerFrame("left_behind.png", engine::Size(8, 8));
  director()->replaceScene(engine::TransitionFade::create(0.5f, LoadingScene::createScene()));
  int frame = 0;
  // A transition alone is not enough, since the first one brings in the loading scene itself. The
  // incoming scene must hold the marker layer.
  auto mainScreenComing = [this] {
    engine::TransitionFade* fade = director()->getTransition();
    if (!fade || fade->getInScene()->getChildrenCount() != 1) return false;
    return dynamic_cast<NextScreen*>(fade->getInScene()->getChildren().front()) != nullptr;
  };
  // Up to the hand-over the unused frame must stay cached. The 1.5 s make 90 frames at 60 a
  // second, and the frame that starts the fade makes 91; the limit of 200 ends the loop if no
  // hand-over comes.
  while (!mainScreenComing() && frame < 200) {
    ASSERT_NE(cache->getSpriteFrameByName("left_behind.png"), nullptr) << frame;
    frames(1);
    ++frame;
  }
  // The fade that brought the scene in started on the first frame.
  EXPECT_EQ(frame, 91);
  EXPECT_EQ(cache->getSpriteFrameByName("left_behind.png"), nullptr);
  ASSERT_TRUE(director()->isInTransition());
  EXPECT_FLOAT_EQ(director()->getTransition()->getDuration(), 0.5f);
  engine::Scene* next = director()->getTransition()->getInScene();
  ASSERT_EQ(next->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<NextScreen*>(next->getChildren().front()), nullptr);
  // Longer than the 0.5 s fade, so the next scene has become the running one.
  tick(0.6f);
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(LoadingSceneTest, WithoutAnInstalledNextScreenItStays) {
  LoadingScene::installNextScreen(nullptr);
  LoadingScene* layer = showLoading();
  ASSERT_NE(layer, nullptr);
  tick(LoadingScene::SHOW_SECONDS + 1.0f);
  EXPECT_FALSE(director()->isInTransition());
  ASSERT_EQ(director()->getRunningScene()->getChildrenCount(), 1u);
  EXPECT_EQ(director()->getRunningScene()->getChildren().front(), layer);
}

TEST_F(LoadingSceneTest, TheVersusFaceShowsBothPlayers) {
  startArenaBattle(2);
  // Rank 0 must read "Unranked", while the opponent's 7 below reads "Rank. 7", so one battle
  // covers both wordings.
  ud().ranking = 0;
  ud().arenaNickname = "Me";
  ud().countryCode = "us";
  ud().arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  ud().arenaOpponent->ranking = 7;
  ud().arenaOpponent->nickname = "Rival";
  ud().arenaOpponent->countryCode = "jp";
  LoadingScene* layer = showLoading();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(label(layer, "Now Loading..."), nullptr);
  EXPECT_EQ(sprite(layer, "tipBox.png"), nullptr);
  EXPECT_EQ(sprite(layer, "arena_vsSpr.png")->getPosition(), Vec2(320, 480));
  EXPECT_EQ(sprite(layer, "arena_friendlySpr.png"), nullptr);
  EXPECT_EQ(sprite(layer, "arena_rankingSpr.png")->getPosition(), Vec2(320, 600));

  const auto both = plates(layer);
  ASSERT_EQ(both.size(), 2u);
  // The plates stand 210 points either side of the centre line: 320 - 210 = 110 and 320 + 210 =
  // 530.
  EXPECT_EQ(both[0]->getPosition(), Vec2(110, 500));
  EXPECT_EQ(both[1]->getPosition(), Vec2(530, 500));
  EXPECT_EQ(rankOn(both[0]), "Unranked");
  EXPECT_EQ(rankOn(both[1]), "Rank. 7");
  EXPECT_NE(label(both[0], "Me"), nullptr);
  EXPECT_NE(label(both[1], "Rival"), nullptr);
  EXPECT_EQ(flagOn(both[0]), "us.png");
  EXPECT_EQ(flagOn(both[1]), "jp.png");
  EXPECT_EQ(label(both[1], "Rank. 7")->getPosition(), Vec2(12, 38));
  EXPECT_EQ(label(both[1], "Rival")->getPosition(), Vec2(38, 8));
}

TEST_F(LoadingSceneTest, ANicknameOfTheFullLengthIsNarrowedOntoItsPlate) {
  // The longest nicknames an account has: 16 wide Latin letters, 12 Korean syllables.
  std::string hangul;
  // One syllable takes three bytes in UTF-8, so the name has 12 characters but 36 bytes.
  for (int i = 0; i < 12; ++i) hangul += "\xea\xb0\x80";
  for (const std::string& nickname : {std::string("WWWWWWWWWWWWWWWW"), hangul}) {
    SCOPED_TRACE(nickname);
    startArenaBattle(2);
    ud().arenaNickname = nickname;
    ud().arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
    ud().arenaOpponent->nickname = "Rival";
    LoadingScene* layer = showLoading();
    ASSERT_NE(layer, nullptr);
    const auto both = plates(layer);
    ASSERT_EQ(both.size(), 2u);
    for (const auto& [plate, name] : {std::pair{both[0], nickname}, std::pair{both[1], std::string("Rival")}}) {
      const engine::Label* shown = label(plate, name);
      ASSERT_NE(shown, nullptr);
      // The box is compared in the plate's own coordinates. The name starts at x 38 and must end
      // within the plate's width, whatever scale was needed for that.
      const engine::Rect box = shown->getBoundingBox();
      EXPECT_GE(box.getMinX(), 38.f);
      EXPECT_LE(box.getMaxX(), plate->getContentSize().width) << name << " stays on its plate";
    }
    EXPECT_EQ(label(both[1], "Rival")->getScaleX(), 1.f) << "a short name keeps its size";
  }
}

TEST_F(LoadingSceneTest, AFriendlyBattleShowsItsSignAtTheCentre) {
  startArenaBattle(1);
  ud().arenaOpponent = std::make_unique<ArenaEnemyUnitInfo>();
  LoadingScene* layer = showLoading();
  EXPECT_EQ(sprite(layer, "arena_friendlySpr.png")->getPosition(), Vec2(320, 480));
  EXPECT_EQ(sprite(layer, "arena_rankingSpr.png"), nullptr);
}

TEST_F(LoadingSceneTest, WithoutAnOpponentAPlaceholderPlateStands) {
  startArenaBattle(2);
  ud().arenaOpponent.reset();
  LoadingScene* layer = showLoading();
  const auto both = plates(layer);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(rankOn(both[1]), "Unranked");
  EXPECT_EQ(flagOn(both[1]), "kr.png");
  tick(2.1f);
  EXPECT_FALSE(director()->isInTransition());
}

TEST_F(LoadingSceneTest, OnlyKnownTwoLetterCodesNameAFlag) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/arenaScene.plist");
  // Upper case, a wrong length, an empty code and an unknown pair fall back to the Korean flag.
  // The last case is two bytes long but ends in an unfinished UTF-8 character, so length alone
  // does not make a code valid.
  const std::pair<const char*, const char*> cases[] = {
      {"us", "us.png"}, {"jp", "jp.png"},  {"kr", "kr.png"},   {"", "kr.png"},      {"zz", "kr.png"},
      {"US", "kr.png"}, {"u", "kr.png"},   {"usa", "kr.png"},  {"../us", "kr.png"}, {"u\xc3", "kr.png"},
  };
  for (const auto& [code, frame] : cases) EXPECT_EQ(LoadingScene::flagFrameName(code), frame) << code;
  // Zero is the value for having no rank. A negative number is not treated that way and is printed
  // as it is.
  EXPECT_EQ(LoadingScene::rankText(0), "Unranked");
  EXPECT_EQ(LoadingScene::rankText(7), "Rank. 7");
  EXPECT_EQ(LoadingScene::rankText(-3), "Rank. -3");
}

}  // namespace
