// The banners over the battle: the wave start banner, the standing banner of a battle's end and the
// passing banner of an announcement. Every duration is the battle speed's multiple at the moment the
// banner starts, so at fast speed (0.5) a banner plays twice as fast.
#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"

using engine::Vec2;
using screen_text::Shadow;

namespace {

constexpr int kBannerDepth = 22;
constexpr float kTitleSize = 48;
constexpr float kSubtitleSize = 18;
const engine::Color3B kSubtitleColour(251, 209, 0);
const Vec2 kTitleOffset(0, 16);
const Vec2 kSubtitleOffset(0, -24);
constexpr float kEnterFrom = 1000;
constexpr float kLeaveBy = 700;
constexpr float kMove = 0.8f;
constexpr int kTextFriendlyStart = 10168;
constexpr int kTextRankedStart = 10167;
constexpr int kTextSpecialStart = 10166;
constexpr int kArenaHoldFactor = 4;

// A banner label entering from one side (+1 the right, -1 the left), that comes to rest at
// `rest` after waiting `s` and moving 0.8 s x s; with `hold` >= 0 it then waits `hold`, leaves by
// 700 points the other way and is removed.
void runBannerLabel(engine::Node& screen, const std::string& text, float size, const engine::Color3B& colour,
                    Vec2 rest, float side, float s, float hold) {
  engine::Label* label = screen_text::makeLabel(text, screen_text::kTextFont, size, colour, Shadow::Hard);
  if (!label) return;
  label->setPosition(rest + Vec2(side * kEnterFrom, 0));
  std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(s), engine::MoveTo::create(kMove * s, rest)};
  if (hold >= 0) {
    steps.push_back(engine::DelayTime::create(hold));
    steps.push_back(engine::MoveTo::create(kMove * s, rest + Vec2(-side * kLeaveBy, 0)));
    steps.push_back(engine::RemoveSelf::create());
  }
  label->runAction(engine::Sequence::create(steps));
  screen.addChild(label, kBannerDepth);
}

}  // namespace

// Where banners come to rest: the banner bar's place (the screen's centre without one).
Vec2 BattleScene::bannerPoint() const {
  if (bannerBar) return bannerBar->getPosition();
  return Vec2(dataManager->designSize.width / 2, dataManager->designSize.height / 2);
}

void BattleScene::showBattleMessage(const std::string& title, const std::string& subtitle) {
  const float s = dataManager->battleSpeed;
  const Vec2 p = bannerPoint();
  runBannerLabel(*this, title, kTitleSize, engine::Color3B::WHITE, p + kTitleOffset, 1, s, -1);
  runBannerLabel(*this, subtitle, kSubtitleSize, kSubtitleColour, p + kSubtitleOffset, -1, s, -1);
  if (bannerBar) bannerBar->runAction(engine::FadeTo::create(0.5f * s, 180));
}

void BattleScene::showBattleMessageOnce(const std::string& title, const std::string& subtitle) {
  const float s = dataManager->battleSpeed;
  const Vec2 p = bannerPoint();
  runBannerLabel(*this, title, kTitleSize, engine::Color3B::WHITE, p + kTitleOffset, 1, s, s);
  runBannerLabel(*this, subtitle, kSubtitleSize, kSubtitleColour, p + kSubtitleOffset, -1, s, s);
  if (bannerBar) {
    bannerBar->runAction(engine::Sequence::create({engine::DelayTime::create(s), engine::FadeTo::create(0.5f * s, 180),
                                                   engine::DelayTime::create(2.f * s),
                                                   engine::FadeTo::create(0.5f * s, 0)}));
  }
}

void BattleScene::showBattleStartBar() {
  userData->reloadRewardItemList();
  const int type = dataManager->BattleType;
  std::string caption;
  if (type == kBattleStage) {
    caption = formatName("Wave %d Start", userData->currentWave);
  } else if (type == kBattleArena) {
    caption = dataManager->getLocalStringData(userData->ArenaMatchType == 1 ? kTextFriendlyStart : kTextRankedStart);
  } else {
    caption = dataManager->getLocalStringData(kTextSpecialStart);
  }
  const float s = dataManager->battleSpeed;
  const float hold = static_cast<float>(type == kBattleArena ? kArenaHoldFactor : 1) * s;
  const Vec2 p = bannerPoint();
  runBannerLabel(*this, caption, kTitleSize, engine::Color3B::WHITE, p + kTitleOffset, 1, s, hold);
  if (type == kBattleStage) getMapNameProcess();
  runBannerLabel(*this, stageBar.stageTitle, kSubtitleSize, kSubtitleColour, p + kSubtitleOffset, -1, s, hold);
  if (bannerBar) {
    bannerBar->runAction(engine::Sequence::create({engine::DelayTime::create(s), engine::FadeTo::create(kMove * s, 180),
                                                   engine::DelayTime::create(hold),
                                                   engine::FadeTo::create(kMove * s, 0)}));
  }
}
