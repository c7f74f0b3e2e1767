// The stage battle's display: the title of the running battle, the information strip with the wave
// and enemy counters and the exit button, the ether gauge, the arena join gauge, the mining tallies,
// the labels the board writes, the touch-to-continue caption and the speed switch.
#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/WorldMapLayer.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"

using engine::Vec2;
using screen_text::Shadow;

namespace {

// Builds the battle screen's fixed nodes once and keeps their pointers in stageBar, etherBar,
// arenaBar and miningTally, so that later calls only rewrite label text. The title travels as a
// plain string: getMapNameProcess stores it in stageBar.stageTitle, and both the strip's label and
// the start banner read it from there. The info bar, the bottom bar and etherBar.etherGaugeFull
// must be set before addStageInfoUI runs, because it hangs nodes on the first two and scales the
// gauges by the third. A sprite or label that could not be made leaves its part out, and the
// setters check for null before they write.
const engine::Color3B kStripText(200, 200, 200);
const engine::Color3B kArenaTitle(251, 209, 0);
const engine::Color3B kEtherColour(244, 122, 228);
const engine::Color3B kJoinColour(255, 151, 255);
const engine::Color3B kOrbColour(255, 100, 0);
const engine::Color3B kCrystalColour(0, 191, 255);
constexpr int kTextMiningEvent = 10128;
constexpr int kTextSubEvent = 10129;
constexpr int kTextTouchToContinue = 10175;
constexpr int kTallyDepth = 21;
constexpr int kTallyBackDepth = 20;
constexpr int kTouchCaptionDepth = 1000;
constexpr const char* kTouchPlateFrame = "touchWaitPlate.png";

// The titles of the dungeons and the boss battle, by the boss or mine they lead to.
struct SubBossTitle {
  // Compared with userData->currentSubBossCode; text is the id handed to getLocalStringData.
  int code;
  int text;
};
constexpr SubBossTitle kSubBossTitles[] = {{87, 10093}, {88, 10094}, {89, 10095}, {90, 10096}, {93, 10091}, {94, 10092}};

// "Rank. %d " or "Unranked. ", then the nickname.
std::string arenaSide(int ranking, const std::string& nickname) {
  // Only the rank goes through the format; the nickname is appended afterwards, so a percent sign
  // in it stays plain text. Rank 12 and "Bo" give "Rank. 12 Bo".
  return (ranking == 0 ? std::string("Unranked. ") : formatName("Rank. %d ", ranking)) + nickname;
}

// State 3, stage 7 gives the state's name followed by "3 - 7".
std::string stageName(const UserData& user) {
  return formatName("%s %d - %d", WorldMapLayer::getStageName(user.currentState).c_str(), user.currentState,
                    user.currentStage);
}

}  // namespace

// Stores only the string and leaves an existing title label as it is, so it has to run before the
// label is made.
void BattleScene::getMapNameProcess() {
  switch (dataManager->BattleType) {
    case kBattleStage:
      stageBar.stageTitle = stageName(*userData);
      return;
    case kBattleMiningEvent:
      stageBar.stageTitle = dataManager->getLocalStringData(kTextMiningEvent);
      return;
    case kBattleSubEvent:
      stageBar.stageTitle = dataManager->getLocalStringData(kTextSubEvent);
      return;
    case kBattleArena: {
      // Without an opponent the right side stays empty and the title ends after "vs".
      const ArenaEnemyUnitInfo* opponent = userData->arenaOpponent.get();
      stageBar.stageTitle = arenaSide(userData->ranking, userData->arenaNickname) + "  vs  " +
                   (opponent ? arenaSide(opponent->ranking, opponent->nickname) : std::string());
      return;
    }
    // The remaining battle types look their title up by code: 93 takes text 10091. A code that is
    // not in the table leaves the previous title standing.
    default:
      for (const SubBossTitle& row : kSubBossTitles) {
        if (row.code == userData->currentSubBossCode) stageBar.stageTitle = dataManager->getLocalStringData(row.text);
      }
      return;
  }
}

void BattleScene::addStageInfoUI() {
  // Comes first because the sprites below are looked up by frame name in this cache.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleScene.plist");
  const float h = dataManager->designSize.height;
  const float w = dataManager->designSize.width;
  const bool arena = dataManager->BattleType == kBattleArena;

  // The strip rides on the info bar.
  stageBar.stageInfoBar = infoPanels.infoBar ? engine::Sprite::createWithSpriteFrameName(arena ? "stage_InfoBG2.png" : "stage_InfoBG.png")
                         : nullptr;
  if (stageBar.stageInfoBar) {
    stageBar.stageInfoBar->setPosition(infoPanels.infoBar->getContentSize().width / 2, 30.f);
    infoPanels.infoBar->addChild(stageBar.stageInfoBar, 1);
  }
  // Runs even when there is no strip: the start banner shows this title too, and recomputes it
  // only for a stage battle.
  getMapNameProcess();
  if (stageBar.stageInfoBar) {
    if (arena) {
      if (auto* banner = engine::Sprite::createWithSpriteFrameName("arena_banner.png")) {
        banner->setPosition(88, 20);
        stageBar.stageInfoBar->addChild(banner, 10);
      }
    }
    stageBar.stageTitleLabel =
        screen_text::makeLabel(stageBar.stageTitle, screen_text::kTextFont, 14, arena ? kArenaTitle : kStripText, Shadow::Soft);
    if (stageBar.stageTitleLabel) {
      // Anchored at its left middle, so a title of any length starts at x 110 and grows to the
      // right.
      stageBar.stageTitleLabel->setAnchorPoint(Vec2(0, 0.5f));
      stageBar.stageTitleLabel->setPosition(110, 19);
      stageBar.stageInfoBar->addChild(stageBar.stageTitleLabel, 1);
    }
    if (!arena) {
      // Placeholder text until setWaveLabel writes the real count. An arena battle makes neither
      // this label nor the enemy counter.
      stageBar.waveLabel = screen_text::makeLabel("1/1", screen_text::kTextFont, 14, kStripText, Shadow::Soft);
      if (stageBar.waveLabel) {
        stageBar.waveLabel->setPosition(382, 19);
        stageBar.stageInfoBar->addChild(stageBar.waveLabel, 1);
      }
      stageBar.enemyCountLabel = screen_text::makeLabel("1000/1000", screen_text::kTextFont, 14, kStripText, Shadow::Soft);
      if (stageBar.enemyCountLabel) {
        stageBar.enemyCountLabel->setPosition(510, 19);
        stageBar.stageInfoBar->addChild(stageBar.enemyCountLabel, 1);
      }
    }
    auto* normal = engine::Sprite::createWithSpriteFrameName("btn_small2_n.png");
    auto* selected = engine::Sprite::createWithSpriteFrameName("btn_small2_s.png");
    // A node can have only one parent, so the disabled state needs its own sprite although it
    // shows the normal frame. The button therefore looks the same when disabled.
    auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_small2_n.png");
    if (normal && selected && disabled) {
      stageBar.exitButton = engine::MenuItemSprite::create(normal, selected, disabled,
                                                  [this](engine::Ref* sender) { stageExitCallback(sender); });
    }
    if (stageBar.exitButton) {
      const engine::Size size = stageBar.exitButton->getContentSize();
      stageBar.exitCaption = screen_text::makeLabel(dataManager->getLocalStringData(text_id::kExit), screen_text::kTextFont, 18,
                                           engine::Color3B::WHITE, Shadow::Soft);
      if (stageBar.exitCaption) {
        stageBar.exitCaption->setPosition(size.width / 2, size.height / 2 + 4);
        stageBar.exitButton->addChild(stageBar.exitCaption, 1);
      }
      // Counted from the menu's position, not from the strip's corner: on a strip 640 points wide
      // the menu sits at 320 and the button at 573.
      stageBar.exitButton->setPosition(253, 0);
      // A plain menu: it keeps the touches that start on the button from the screen.
      if (engine::Menu* menu = engine::Menu::create(stageBar.exitButton, nullptr)) {
        menu->setPosition(stageBar.stageInfoBar->getContentSize().width / 2, 17);
        stageBar.stageInfoBar->addChild(menu, 1);
      }
    }
  }

  etherBar.etherGauge = engine::Sprite::createWithSpriteFrameName("etherGaugeBar.png");
  if (etherBar.etherGauge) {
    // The full width is held as a horizontal scale. EtherGauge starts it at 0, so a value not set
    // by now leaves the bar without width.
    etherBar.etherGauge->setScaleX(etherBar.etherGaugeFull);
    // With the anchor on the left edge, a change of scale moves only the bar's right end.
    etherBar.etherGauge->setAnchorPoint(Vec2(0, 1));
    etherBar.etherGauge->setPosition(0, h - 90);
    addChild(etherBar.etherGauge, 101);
  }
  etherBar.etherTitleSprite = engine::Sprite::createWithSpriteFrameName("etherTitle.png");
  if (etherBar.etherTitleSprite) {
    etherBar.etherTitleSprite->setAnchorPoint(Vec2(0, 1));
    etherBar.etherTitleSprite->setPosition(10, h - 96);
    addChild(etherBar.etherTitleSprite, 3);
  }
  etherBar.etherBackGlow = engine::Sprite::createWithSpriteFrameName("etherBgEffect.png");
  if (etherBar.etherBackGlow) {
    etherBar.etherBackGlow->setAnchorPoint(Vec2(0, 1));
    etherBar.etherBackGlow->setPosition(-10, h - 86);
    etherBar.etherBackGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // Pulses between opacity 180 and 255, one second each way, independent of the battle speed.
    etherBar.etherBackGlow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1.f, 180), engine::FadeTo::create(1.f, 255)})));
    addChild(etherBar.etherBackGlow, 2);
  }
  etherBar.etherLabel = screen_text::makeLabel("999 / 999", screen_text::kNumberFont, 26, kEtherColour, Shadow::Hard);
  if (etherBar.etherLabel) {
    etherBar.etherLabel->setAnchorPoint(Vec2(0, 0));
    etherBar.etherLabel->setPosition(90, h - 132);
    addChild(etherBar.etherLabel, 3);
  }

  // The rest belongs to the arena and hangs on the bottom bar, so any shared node has to be added
  // above this line.
  if (!arena || !bottomBar) return;
  const float barHeight = bottomBar->getContentSize().height;
  arenaBar.joinGauge = engine::Sprite::createWithSpriteFrameName("etherGaugeBar.png");
  if (arenaBar.joinGauge) {
    arenaBar.joinGauge->setScaleX(etherBar.etherGaugeFull);
    arenaBar.joinGauge->setAnchorPoint(Vec2(0, 0));
    // Shifts with the design width: 0 at a width of 768, 64 at 640. The label below uses 388 and
    // so stays 4 points further right.
    arenaBar.joinGauge->setPosition(384 - w / 2, barHeight - 2);
    bottomBar->addChild(arenaBar.joinGauge, 101);
  }
  arenaBar.joinLabel = screen_text::makeLabel("20/20", screen_text::kNumberFont, 20, kJoinColour, Shadow::Hard);
  if (arenaBar.joinLabel) {
    arenaBar.joinLabel->setAnchorPoint(Vec2(0, 0));
    arenaBar.joinLabel->setPosition(388 - w / 2, barHeight + 2);
    bottomBar->addChild(arenaBar.joinLabel, 101);
  }
  arenaBar.battleMenuGlow = engine::Sprite::createWithSpriteFrameName("battle_menu_glow.png");
  if (arenaBar.battleMenuGlow) {
    arenaBar.battleMenuGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    arenaBar.battleMenuGlow->setAnchorPoint(Vec2(0, 0));
    arenaBar.battleMenuGlow->setPosition(0, 0);
    // Starts invisible; whatever shows the glow has to raise its opacity.
    arenaBar.battleMenuGlow->setOpacity(0);
    arenaBar.battleMenuGlow->setScale(8.f, 0.92f);
    bottomBar->addChild(arenaBar.battleMenuGlow, 1);
  }
}

// Builds the tallies, while the overload with an amount adds to them. A mining event gets both
// rows, a single mine one, and other battles none.
void BattleScene::addMiningSumUi() {
  const int type = dataManager->BattleType;
  const bool orbs = type == kBattleOrbMine || type == kBattleMiningEvent;
  const bool crystals = type == kBattleCrystalMine || type == kBattleMiningEvent;
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  // The last two parameters are references to the pointer fields, so the new nodes land directly
  // in miningTally.
  auto addTally = [&](const char* icon, const engine::Color3B& colour, float y, engine::Sprite*& iconField,
                      engine::Label*& labelField) {
    iconField = engine::Sprite::createWithSpriteFrameName(icon);
    // Without the icon the label and the back plate are left out as well, since both are placed by
    // it.
    if (!iconField) return;
    iconField->setPosition(w - 100, y);
    addChild(iconField, kTallyDepth);
    labelField = screen_text::makeLabel("+ 0", screen_text::kTextFont, 20, colour, Shadow::Hard);
    if (labelField) {
      labelField->setAnchorPoint(Vec2(0, 1));
      // In the icon's own coordinates, because the label is its child and moves with it.
      labelField->setPosition(52, 60);
      iconField->addChild(labelField, 2);
    }
    if (auto* back = engine::Sprite::createWithSpriteFrameName("blackBG.png")) {
      back->setScale(1.05f, 0.26f);
      back->setOpacity(150);
      back->setPosition(iconField->getPosition() + Vec2(-25, 6));
      addChild(back, kTallyBackDepth);
    }
  };
  if (orbs) addTally("add_orbs.png", kOrbColour, h - 180, miningTally.orbTallyIcon, miningTally.orbTallyLabel);
  // Crystals take the upper row when alone and drop 40 points below the orbs otherwise: at height
  // 960 that is y 780 alone, 740 with orbs.
  if (crystals) addTally("add_crystal.png", kCrystalColour, orbs ? h - 220 : h - 180, miningTally.crystalTallyIcon, miningTally.crystalTallyLabel);
}

void BattleScene::addMiningSumUi(bool crystals, double amount) {
  double& total = crystals ? miningTally.crystalTally : miningTally.orbTally;
  // The sum grows even when there is no label. Gains of 120 and then 30 show the total of 150, not
  // the last gain.
  total += amount;
  if (engine::Label* label = crystals ? miningTally.crystalTallyLabel : miningTally.orbTallyLabel) {
    label->setString("+ " + DataManager::convertNumber(total));
  }
}

void BattleScene::setWaveLabel(const std::string& text) {
  if (stageBar.waveLabel) stageBar.waveLabel->setString(text);
}

void BattleScene::setEnemyCountLabel(const std::string& text) {
  if (stageBar.enemyCountLabel) stageBar.enemyCountLabel->setString(text);
}

void BattleScene::setBattleTimeLabel(const std::string& text) {
  if (battleTimeLabel) battleTimeLabel->setString(text);
}

void BattleScene::showTouchWaitLabel() {
  // Set before the caption is made, so the wait begins even if the caption fails. It also makes
  // stageExitCallback ignore the exit button, which acts only while the battle is running.
  if (board) board->battleState = kBattleArenaWaitTouch;
  const engine::Size size = dataManager->designSize;
  engine::Label* caption = screen_text::makeLabel(
      dataManager->getLocalStringData(kTextTouchToContinue), screen_text::kTextFont, 18, engine::Color3B(251, 209, 0),
      Shadow::Hard, engine::Size(500, 400), engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  if (!caption) return;
  // Yellow on the grass is hard to read: a dark plate stays under the blinking caption.
  if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kTouchPlateFrame)) {
    // Shares the caption's centre and lies one depth below it, so the text stays on top.
    plate->setPosition(size.width / 2, 300);
    addChild(plate, kTouchCaptionDepth - 1);
  }
  caption->setPosition(size.width / 2, 300);
  // Fades in from nothing once; after that the loop swings between 50 and 255.
  caption->setOpacity(0);
  caption->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 255)})));
  addChild(caption, kTouchCaptionDepth);
}

void BattleScene::changeBattleSpeed(engine::Ref*) {
  playClick();
  // Toggles between normal 1.0 and fast 0.5, a multiplier on durations. The 0.9 threshold avoids
  // an exact float comparison and turns any lower value back to 1.0. Banners already running keep
  // the speed they started with.
  dataManager->battleSpeed = dataManager->battleSpeed <= 0.9f ? 1.0f : 0.5f;
  engine::Settings::instance().setFloat(DataManager::KEY_BATTLE_SPEED, dataManager->battleSpeed);
}
