// The effect and sound tables: the sheet layout of every effect code, what each code adds, low
// effect, the death cries with their one-in-eleven draw, the lightning line and the caption.
#include <algorithm>
#include <cmath>

#include "act_fixture.h"
#include "battle/effects/EffectTable.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/testing/ScriptedRandom.h"

namespace battle_test {
namespace {

using engine::Vec2;
// Effects do not look at the battle state; a finished board spawns nothing while the clock runs.
class EffectTest : public ActTest {
 protected:
  // The tests compare the board's child count with one taken at their start, so leftovers expiring
  // halfway would spoil the sums. The battle is ended before the clock runs, so that nothing new
  // joins while the old circles go.
  void SetUp() override {
    ActTest::SetUp();
    board->battleState = kBattleFinished;
    tick(2.5f);  // the opening spawns' magic circles go
  }
};

// Walks 31 codes and finds 24, so seven in the range have no sheet; 20019 and 20024 are two of
// those. The lookup answers an unknown code with null, which is why the pointers used at length
// are asserted first.
TEST(EffectTableTest, EveryCodeHasItsSheetLayoutAndNoOthersExist) {
  int codes = 0;
  for (int code = 20000; code <= 20030; ++code) {
    if (findSheetEffect(code)) ++codes;
  }
  EXPECT_EQ(codes, 24);
  EXPECT_EQ(findSheetEffect(20019), nullptr);
  EXPECT_EQ(findSheetEffect(20024), nullptr);
  const SheetEffect* protect = findSheetEffect(20010);
  ASSERT_NE(protect, nullptr);
  EXPECT_EQ(protect->frameCount(), 63);
  // Frames count from 0, so 62 is the last of 63. At eight to a row, 62 = 7 * 8 + 6, which is
  // column 6 of row 7.
  EXPECT_EQ(protect->frameRect(62), engine::Rect(64 * 6, 64 * 7, 64, 64));
  const SheetEffect* hit = findSheetEffect(20016);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->firstFrame, 8);
  // Column 1 of row 2 in cells of 128. At four to a row that is 2 * 4 + 1 = 9, counted from the
  // start of the sheet and not from firstFrame.
  EXPECT_EQ(hit->frameRect(9), engine::Rect(128, 256, 128, 128));
  EXPECT_EQ(hit->opacity, 150);
  EXPECT_TRUE(hit->randomRotation);
  EXPECT_EQ(findSheetEffect(20018)->fixedDepth, 4000);
  EXPECT_EQ(findSheetEffect(20014)->frameCount(), 10);
  EXPECT_TRUE(findSheetEffect(20002)->bottomAnchor);
}

// Classes 0, 1, 15 and 87 share one cry, while the neighbours 86 and 87 differ. The files are
// compared as text, and the class id is printed to tell which row failed.
TEST(EffectTableTest, DeathCriesByClass) {
  struct Case {
    int classId;
    const char* file;
  };
  const Case cases[] = {
      {1, "sound/se_soldierDie.wav"},   {3, "sound/se_archerDie.wav"},  {22, "sound/se_bossDie1.wav"},
      {31, "sound/se_smallBomb01.wav"}, {65, "sound/se_mobDie5_3.wav"}, {87, "sound/se_soldierDie.wav"},
      {15, "sound/se_soldierDie.wav"},  {0, "sound/se_soldierDie.wav"}, {86, "sound/se_bossDie4.wav"},
  };
  for (const Case& c : cases) EXPECT_STREQ(unitDieSoundFile(c.classId), c.file) << c.classId;
}

// Counts the recorded calls for exactly this file. The log is not cleared in between, so
// expectations within one test add up.
int playsOf(const engine::HeadlessAudio& audio, const std::string& file) {
  const auto& calls = audio.calls();
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&file](const auto& call) { return call.file == file; }));
}

TEST_F(EffectTest, MonstersCryOneDeathInElevenPlayersEveryTime) {
  // The draw runs from 0 to 10, eleven whole values, and only 0 lets a monster cry. The scripted 1
  // therefore keeps the first death silent and the 0 sounds the second.
  engine::testing::ScriptedRandom random({1, 0});
  board->unitDieSound(87);
  EXPECT_EQ(playsOf(audio(), "sound/se_soldierDie.wav"), 0);
  board->unitDieSound(87);
  EXPECT_EQ(playsOf(audio(), "sound/se_soldierDie.wav"), 1);
  EXPECT_EQ(random.ranges(), (std::vector<std::pair<double, double>>{{0, 10}, {0, 10}}));
  // Empties the count of sounds already played, so that the budget cannot hold back the next cry.
  board->budgets.soundCount = 0;
  board->unitDieSound(1);
  // Two, because the player's class 1 uses the same file as the monster's class 87 before it.
  EXPECT_EQ(playsOf(audio(), "sound/se_soldierDie.wav"), 2);
  EXPECT_EQ(random.draws().size(), 2u) << "a player class draws nothing";
}

TEST_F(EffectTest, SheetEffectsDrawOnlyWithoutLowEffectAndRotationDrawsOnlyWhenShown) {
  // Set up before the low effect call, so that a rotation drawn there would be recorded. The 90
  // must still be unused when the second call asks for its angle.
  engine::testing::ScriptedRandom random({90});
  dataManager->isLowEffect = true;
  const size_t before = board->getChildren().size();
  board->drawEffect(20016, {100, 100}, 500, 1, 1, 1, 1, engine::Color3B::WHITE);
  EXPECT_EQ(board->getChildren().size(), before);
  EXPECT_TRUE(random.draws().empty());
  dataManager->isLowEffect = false;
  // Depth 500.7 is cut to 500. The size 2 is multiplied by the two direction factors, 2 * 1 across
  // and 2 * -1 upwards, so a negative factor mirrors the sprite.
  board->drawEffect(20016, {100, 100}, 500.7f, 1, 2, 1, -1, engine::Color3B::RED);
  ASSERT_EQ(board->getChildren().size(), before + 1);
  auto* sprite = dynamic_cast<engine::Sprite*>(board->getChildren().back());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getRotation(), 90.f);
  EXPECT_EQ(sprite->getOpacity(), 150);
  EXPECT_EQ(sprite->getLocalZOrder(), 500);
  EXPECT_EQ(sprite->getScaleX(), 2.f);
  EXPECT_EQ(sprite->getScaleY(), -2.f);
  EXPECT_EQ(sprite->getColor(), engine::Color3B::RED);
  EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_EQ(random.ranges(), (std::vector<std::pair<double, double>>{{0, 359}}));
  tick(0.04f * 8 + 0.05f);  // eight frames, once: then the sprite goes
  EXPECT_EQ(board->getChildren().size(), before);
}

// The fourth argument is the number of plays, and 0 repeats without end. The four children are in
// order of drawing: endless, once, twice, and the endless spark.
TEST_F(EffectTest, ForeverEffectsStayAndTheMagicHoleFadesOnlyWhenPlayedOnce) {
  const size_t before = board->getChildren().size();
  board->drawEffect(20001, {100, 100}, 10, 0, 1, 1, 1, engine::Color3B::WHITE);
  board->drawEffect(20021, {100, 100}, 10, 1, 1, 1, 1, engine::Color3B::WHITE);
  board->drawEffect(20021, {100, 100}, 10, 2, 1, 1, 1, engine::Color3B::WHITE);
  board->drawEffect(20003, {100, 100}, 10, 0, 1, 1, 1, engine::Color3B::WHITE);
  const auto& children = board->getChildren();
  ASSERT_EQ(children.size(), before + 4);
  EXPECT_EQ(children.back()->getLocalZOrder(), 4000) << "the spark draws on top, whatever it is given";
  engine::Node* once = children.at(before + 1);
  engine::Node* twice = children.at(before + 2);
  // Both copies of 20021 are looked at in the same moment, so the difference in opacity comes from
  // the play count alone.
  tick(1.44f);
  EXPECT_LT(once->getOpacity(), 255);
  EXPECT_EQ(twice->getOpacity(), 255);
  // Both finite effects are removed during this tick. Their pointers must not be used after it, so
  // only the count is read.
  tick(10.f);
  EXPECT_EQ(board->getChildren().size(), before + 2) << "the two repeating ones are gone";
}

TEST_F(EffectTest, TheMagicCircleFadesInRealTimeWhileItsFramesRunInBattleTime) {
  // Battle time is scaled by this factor, so 0.5 halves the length of a sheet frame. The fade does
  // not follow it, which lets the test tell the two clocks apart.
  dataManager->battleSpeed = 0.5f;
  Unit* unit = addFighter(1, 1, {625, 300});
  const size_t before = board->getChildren().size();
  board->drawMagicCircleEffect(unit);
  ASSERT_EQ(board->getChildren().size(), before + 1);
  engine::Node* circle = board->getChildren().back();
  EXPECT_EQ(circle->getOpacity(), 0);
  EXPECT_EQ(circle->getLocalZOrder(), unit->getLocalZOrder() - 1);
  EXPECT_EQ(circle->getPosition(), Vec2(625, 350));
  // At 60 frames a second the first frame shows the start and twelve more make 0.2 s.
  frames(13);
  EXPECT_EQ(circle->getOpacity(), 255) << "faded in after 0.2 s";
  // 48 frames of 0.02 s: the sheet ends at 0.96 s, before the fade-out does.
  tick(0.8f);
  EXPECT_EQ(board->getChildren().size(), before);
}

TEST_F(EffectTest, ALightningLineStretchesToItsEndAndSparksThere) {
  const size_t before = board->getChildren().size();
  // The ends are 256 apart and the scale is 2, so one unit of scale covers 128. The two new
  // children are the line and the spark at its end.
  board->drawLightningLineEffect({100, 100}, {100, 356});
  ASSERT_EQ(board->getChildren().size(), before + 2);
  engine::Node* line = board->getChildren().at(before);
  EXPECT_FLOAT_EQ(line->getScaleY(), 2.f);
  EXPECT_FLOAT_EQ(line->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(line->getRotation(), 360.f) << "straight up: 270 + 90, which does not exceed 360";
  // Anchored at the middle of its lower edge, the line grows away from its start point when it is
  // stretched.
  EXPECT_EQ(line->getAnchorPoint(), Vec2(0.5f, 0.f));
  EXPECT_EQ(board->getChildren().back()->getPosition(), Vec2(100, 356));
  // With both ends equal there is no direction to take an angle from. The line must come out with
  // length 0 and a rotation that is still a number.
  board->drawLightningLineEffect({200, 200}, {200, 200});
  ASSERT_EQ(board->getChildren().size(), before + 4);
  EXPECT_EQ(board->getChildren().at(before + 2)->getScaleY(), 0.f);
  EXPECT_FALSE(std::isnan(board->getChildren().at(before + 2)->getRotation()));
}

TEST_F(EffectTest, TheWhirlWindShowsEvenWithLowEffectAndTheEtherBurstDoesNot) {
  dataManager->isLowEffect = true;
  const size_t before = board->getChildren().size();
  // With low effect on, the burst leaves out its sound as well as its sprites, and the caption is
  // not made either.
  board->drawEtherBomb({100, 100});
  board->showSkillNameSpeech("Heal", {100, 100}, 14, engine::Color3B::YELLOW);
  EXPECT_EQ(board->getChildren().size(), before);
  EXPECT_EQ(playsOf(audio(), "sound/se_ether.wav"), 0);
  board->drawWhirlWindEffect({100, 100}, {200, 100});
  ASSERT_EQ(board->getChildren().size(), before + 1);
  // The whirlwind removes itself within this time, so the count is back to its start before the
  // burst is tried again.
  tick(0.55f);
  EXPECT_EQ(board->getChildren().size(), before);
  dataManager->isLowEffect = false;
  board->budgets.soundCount = board->budgets.soundBudget;  // the burst's sound is outside the budget
  board->drawEtherBomb({100, 100});
  EXPECT_EQ(playsOf(audio(), "sound/se_ether.wav"), 1);
  EXPECT_EQ(board->getChildren().back()->getLocalZOrder(), 100);
}

TEST_F(EffectTest, ACaptionPopsAndGoesInRealTime) {
  // Halves battle time, so that a caption wrongly tied to it would run at another pace than the
  // checks below expect.
  dataManager->battleSpeed = 0.5f;
  const size_t before = board->getChildren().size();
  board->showSkillNameSpeech("Critical!!", {300, 400}, 14, engine::Color3B::YELLOW);
  ASSERT_EQ(board->getChildren().size(), before + 1);
  engine::Node* caption = board->getChildren().back();
  EXPECT_EQ(caption->getLocalZOrder(), 6004);
  EXPECT_FLOAT_EQ(caption->getScale(), 0.1f);
  frames(7);  // 0.1 s after the first frame, which shows the start
  EXPECT_FLOAT_EQ(caption->getScale(), 1.2f);
  // Together with the seven frames this is under 0.6 s, by which time the caption has taken itself
  // off the board.
  tick(0.45f);
  EXPECT_EQ(board->getChildren().size(), before);
}

TEST_F(EffectTest, ParticleBurstsStayWithinTheBudgetAndGiveTheirSlotBack) {
  dataManager->maxParticleCount = 1;
  // Takes the single slot. The rising effect after it is refused and not kept for later: once the
  // charge ends the count falls to 0 and stays there until the next call.
  board->drawSkillChargeEffect({100, 100});
  board->drawRisingEff({100, 100});
  EXPECT_EQ(board->budgets.particleCount, 1) << "the second found the budget spent";
  tick(0.3f);
  EXPECT_EQ(board->budgets.particleCount, 0);
  board->drawRisingEff({100, 100});
  // The rising burst holds its slot for more than 2.2 s and gives it back by 2.3 s. A slot not
  // returned would block later bursts for good.
  tick(2.2f);
  EXPECT_EQ(board->budgets.particleCount, 1);
  tick(0.1f);
  EXPECT_EQ(board->budgets.particleCount, 0);
}

}  // namespace
}  // namespace battle_test
