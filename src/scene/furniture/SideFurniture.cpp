// The right-hand button column with its parked event, box and arena buttons, the time box, the
// loading caption and the banner bar.
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "popups/ScrollMenu.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"
#include "scene/options/OptionLayer.h"
#include "scene/records/BattleRecordLayer.h"

using engine::Vec2;
using screen::Shadow;

namespace {

// Height of one slot in the button column; buildSideMenu steps down by it for each entry.
constexpr float kColumnStep = 56.f;
constexpr int kSideMenuDepth = 21;
constexpr int kTimeBoxDepth = 5;
constexpr int kLoadingDepth = 50;
constexpr int kBannerDepth = 20;
// From this tutorial step on, the arena button slides into view by itself.
constexpr int kFirstSeenArenaStep = 37;

// One round takes 2 s: down to `low`, then back to 255. A freshly made sprite at full opacity
// therefore starts by dimming.
engine::RepeatForever* pulse(float low) {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(1.0f, low), engine::FadeTo::create(1.0f, 255)}));
}

// A panel button whose pressed image sits 2 points lower.
engine::MenuItemSprite* panelButton(const std::string& frame, const engine::MenuItem::Callback& callback) {
  // Two sprites of the same frame are needed, because the pressed one is shifted and the item
  // takes each as a separate picture.
  engine::Sprite* normal = screen::sprite(frame);
  engine::Sprite* selected = screen::sprite(frame);
  if (!normal || !selected) return nullptr;
  selected->setPosition(selected->getPosition() + Vec2(0, -2));
  return engine::MenuItemSprite::create(normal, selected, nullptr, callback);
}

}  // namespace

// The time box is always made, but outside a typed battle (BattleType 0 or less) it waits at x
// -300, off the left edge. The loading caption is independent of it and is built even if the box's
// frame is missing.
void BattleScene::buildTimeBox() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  timeBox = screen::sprite("timeBG.png");
  if (timeBox) {
    timeBox->setPosition(dataManager->BattleType > 0 ? w / 2 : -300.f, h - 114);
    addChild(timeBox, kTimeBoxDepth);
    battleTimeLabel = screen::label("10:00", screen::kNumberFont, 24, Shadow::B);
    if (battleTimeLabel) {
      battleTimeLabel->setPosition(70, 16);
      timeBox->addChild(battleTimeLabel, 2);
    }
  }
  loadingLabel = screen::label("Now Loading...", screen::kTextFont, 20, Shadow::B);
  if (loadingLabel) {
    // Parked 100 points below the screen, blinking there already, so showing it takes only a move.
    loadingLabel->setPosition(w / 2, -100);
    loadingLabel->setOpacity(0);
    // The opacity of 0 holds only at the start: the first 0.4 s fade it in, after which it swings
    // between 255 and 180 and never goes dark again.
    loadingLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.4f, 255), engine::FadeTo::create(0.4f, 180)})));
    addChild(loadingLabel, kLoadingDepth);
  }
}

// Placed and stretched in advance but fully transparent, so it can be revealed by opacity alone.
void BattleScene::buildBannerBar() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  bannerBar = screen::sprite("blackBG.png");
  if (!bannerBar) return;
  bannerBar->setPosition(w / 2, h / 2 + 100);
  bannerBar->setScaleX(6);
  bannerBar->setScaleY(0.65f);
  bannerBar->setOpacity(0);
  addChild(bannerBar, kBannerDepth);
}

// Gathers the column, the box button, the two event panels and the arena button into one menu.
// Positions are measured from the menu's own place at (w / 2, h - 200): x = w / 2 + 200 is
// therefore 200 points beyond the right edge, and x = -200 - w / 2 as far beyond the left.
void BattleScene::buildSideMenu() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  // With a width of 640 this is 285, which puts the column 35 points in from the right edge.
  // Truncating keeps the buttons on whole points.
  const float x0 = std::trunc(w / 2 - 35);
  // The pause, record and speed buttons exist only in a stage battle; elsewhere their fields are
  // not set here.
  const bool stage = sceneMode == kModeStageBattle;
  auto circle = [](const std::string& frame, const engine::MenuItem::Callback& callback) {
    return screen::button(frame + "_n.png", frame + "_s.png", "", callback);
  };
  std::vector<engine::MenuItem*> column;
  if (stage) {
    sideColumn.pauseToggle = screen::toggle("btn_pause_n.png", "btn_pause_s.png", "btn_play_n.png", "btn_play_s.png",
                                 [this](engine::Ref* s) {
                                   // Looked up at the moment of the tap, so the layer may be
                                   // created after this menu. With an option layer the pause goes
                                   // through it, otherwise straight to the scene.
                                   if (optionLayer) {
                                     optionLayer->pauseCallback(s);
                                   } else {
                                     pauseCallback();
                                   }
                                 });
    column.push_back(sideColumn.pauseToggle);
  }
  sideColumn.optionButton = circle("btn_setting", [this](engine::Ref* s) {
    if (optionLayer) optionLayer->showOptionPopCallback(s);
  });
  column.push_back(sideColumn.optionButton);
  if (stage) {
    sideColumn.recordButton = circle("btn_circle_rc", [this](engine::Ref* s) {
      if (recordLayer) recordLayer->showRecordPopCallback(s);
    });
    column.push_back(sideColumn.recordButton);
  }
  sideColumn.achievementsButton = circle("btn_circle_ac", [this](engine::Ref* s) { googlePlayAchieve(s); });
  column.push_back(sideColumn.achievementsButton);
  sideColumn.leaderboardsButton = circle("btn_circle_rb", [this](engine::Ref* s) { googlePlayLeaderboard(s); });
  column.push_back(sideColumn.leaderboardsButton);
  if (stage) {
    sideColumn.speedToggle = screen::toggle("btn_speedx1_n.png", "btn_speedx1_s.png", "btn_speedx2_n.png", "btn_speedx2_s.png",
                                 [this](engine::Ref* s) { changeBattleSpeed(s); });
    // Index 0 shows the x1 pictures and index 1 the x2 ones, so the lower battleSpeed value is the
    // faster setting: 1.0 selects x1 and 0.5 selects x2. The 0.9 limit avoids comparing floats for
    // equality.
    if (sideColumn.speedToggle) sideColumn.speedToggle->setSelectedIndex(dataManager->battleSpeed >= 0.9f ? 0 : 1);
    column.push_back(sideColumn.speedToggle);
  }
  std::vector<engine::MenuItem*> items;
  float y = 0;
  // Null entries were pushed on purpose. A button that couldn't be made is left out of the menu
  // but y still drops, so the others keep their slots: in a stage battle pause is at 0, settings
  // at -56, record at -112, down to speed at -280.
  for (engine::MenuItem* item : column) {
    if (item) {
      item->setAnchorPoint(Vec2(0.5f, 0));
      item->setPosition(x0, y);
      items.push_back(item);
    }
    y -= kColumnStep;
  }

  sideColumn.boxCollectButton = screen::button("btn_rewardBox_n.png", "btn_rewardBox_s.png", "btn_rewardBox_s.png",
                                    [this](engine::Ref* s) { allGetItemBoxCallback(s); });
  if (sideColumn.boxCollectButton) {
    sideColumn.boxCollectButton->setAnchorPoint(Vec2(0.5f, 0));
    // Starts disabled and out of sight to the right, with a count of 0. Its disabled picture is
    // the pressed one.
    sideColumn.boxCollectButton->setEnabled(false);
    sideColumn.boxCollectButton->setTag(0);
    sideColumn.boxCollectButton->setPosition(w / 2 + 200, -500);
    sideColumn.boxCountLabel = screen::label("0", screen::kTextFont, 20, Shadow::B, engine::Color3B(255, 192, 0));
    if (sideColumn.boxCountLabel) {
      sideColumn.boxCountLabel->setAnchorPoint(Vec2(1, 0));
      sideColumn.boxCountLabel->setPosition(32, 30);
      sideColumn.boxCollectButton->addChild(sideColumn.boxCountLabel, 3);
    }
    sideColumn.boxCollectCaption = screen::label(screen::text(10045), screen::kTextFont, 12, Shadow::B, engine::Color3B(255, 172, 50));
    if (sideColumn.boxCollectCaption) {
      sideColumn.boxCollectCaption->setAnchorPoint(Vec2(1, 0));
      sideColumn.boxCollectCaption->setPosition(88, 14);
      sideColumn.boxCollectButton->addChild(sideColumn.boxCollectCaption, 3);
    }
    items.push_back(sideColumn.boxCollectButton);
  }

  // Each row names the SideColumn fields it fills and the method its tap runs, so one loop builds
  // both entries. A further event needs only its fields and a row.
  const struct {
    engine::MenuItemSprite* SideColumn::*panel;
    engine::Sprite* SideColumn::*mark;
    engine::Label* SideColumn::*label;
    const char* frame;
    int text;
    float y;
    void (BattleScene::*enter)(engine::Ref*);
  } events[] = {
      {&SideColumn::subEventPanel, &SideColumn::subEventReadyMark, &SideColumn::subEventLabel, "quest_sub.png", 10130,
       -400, &BattleScene::enterSubEvent},
      {&SideColumn::miningPanel, &SideColumn::miningReadyMark, &SideColumn::miningLabel, "quest_mining.png", 10131,
       -480, &BattleScene::enterMiningEvent},
  };
  for (const auto& event : events) {
    // Copied out of the row, because the callback is kept by the button and runs long after this
    // local table is gone.
    auto enter = event.enter;
    engine::MenuItemSprite* panel = panelButton(event.frame, [this, enter](engine::Ref* s) { (this->*enter)(s); });
    // Stored before the null test, so the field is null when the panel couldn't be made.
    sideColumn.*event.panel = panel;
    if (!panel) continue;
    panel->setTag(0);
    panel->setPosition(-200 - w / 2, event.y);
    if (engine::Sprite* glow = screen::sprite("quest_glow.png")) {
      glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
      // The glow pulses from the start but unseen; marking the event as ready needs no more than
      // making it visible.
      glow->setVisible(false);
      glow->runAction(pulse(120));
      screen::addCentred(panel, glow, 2);
      sideColumn.*event.mark = glow;
    }
    // The count is a placeholder until the real one is written; the text in front of it comes from
    // the row's id.
    engine::Label* pieces = screen::label(screen::text(event.text) + " 0/20", screen::kTextFont, 16, Shadow::B,
                                          engine::Color3B(251, 209, 0));
    if (pieces) {
      pieces->setAnchorPoint(Vec2(0, 1));
      pieces->setPosition(2, 24);
      panel->addChild(pieces, 3);
      sideColumn.*event.label = pieces;
    }
    items.push_back(panel);
  }

  sideColumn.arenaEntryButton =
      panelButton("btn_enterArena_n.png", [this](engine::Ref* s) { entetArenaLeagueCallback(s); });
  if (sideColumn.arenaEntryButton) {
    sideColumn.arenaEntryButton->setAnchorPoint(Vec2(0.5f, 0));
    sideColumn.arenaEntryButton->setPosition(w / 2 + 200, -600);
    // All three conditions must hold: not in the arena lobby, not in an arena battle, and the
    // tutorial far enough along. The button then slides from w / 2 + 200 to w / 2 - 68, which is
    // 268 points in 1 s and ends 68 points inside the right edge. Otherwise it stays parked.
    if (userData->SceneMode != kModeArenaLobby && dataManager->BattleType != kBattleArena &&
        userData->tutorialStep >= kFirstSeenArenaStep) {
      sideColumn.arenaEntryButton->runAction(engine::MoveTo::create(1.0f, Vec2(w / 2 - 68, -600)));
    }
    if (engine::Sprite* glow = screen::sprite("btn_enterArena_glow.png")) {
      glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
      // Unlike the event glows this one is never hidden here, since it goes out of sight together
      // with its parked button.
      glow->runAction(pulse(120));
      screen::addCentred(sideColumn.arenaEntryButton, glow, 10);
    }
    items.push_back(sideColumn.arenaEntryButton);
  }

  // Created after all the buttons, as it takes the finished list, which holds no null entries.
  sideColumn.sideMenu = ScrollMenu::createWithArray(items);
  if (!sideColumn.sideMenu) return;
  sideColumn.sideMenu->setAnchorPoint(Vec2(0.5f, 1));
  sideColumn.sideMenu->setPosition(w / 2, h - 200);
  addChild(sideColumn.sideMenu, kSideMenuDepth);
}

// Ignored while the game is paused, without even the click sound. A player who isn't signed in
// gets the sign-in instead of the list, and nothing here opens the list afterwards, so it takes
// another tap.
void BattleScene::googlePlayAchieve(engine::Ref*) {
  if (dataManager->gamePaused) return;
  if (NativeUtils::isSignedIn()) {
    NativeUtils::showAchievements();
  } else {
    NativeUtils::signIn();
  }
  playClick();
}

// Follows the same path as googlePlayAchieve, with the leaderboards in place of the achievements.
void BattleScene::googlePlayLeaderboard(engine::Ref*) {
  if (dataManager->gamePaused) return;
  if (NativeUtils::isSignedIn()) {
    NativeUtils::showLeaderboards();
  } else {
    NativeUtils::signIn();
  }
  playClick();
}
