// The main screen's per-frame refresh: the open tab's rows, and in a stage battle the skill
// cooldowns, the cards, the ether (clamp, catch-up and gauge), the box collector and the event
// panels; the currency amounts in every mode.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "menus/TapMenuList.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/cards/UnitFaceInfo.h"
#include "scene/furniture/ScreenParts.h"
#include "menus/shop/ShopItemLayer.h"
#include "scene/skills/GlobalSkillIcon.h"

using engine::Vec2;

namespace {

constexpr int kGlobalSkillCount = 8;
constexpr int kPiecesForEntry = 20;
constexpr float kGaugeSnap = 0.02f;
constexpr float kGaugeStep = 0.05f;
constexpr float kSlideSeconds = 1.0f;

}  // namespace

// The shown ether runs faster the further it lags: a gap of 150 closes in five frames, with steps
// of 100, 24, 24, 1 and 1. No band's step exceeds its smallest gap, so the shown value never
// passes the pool. A gap of 0 or less gives 0.
int BattleScene::etherCatchUpStep(int gap) {
  if (gap <= 0) return 0;
  const int step = gap <= 8 ? 1 : gap <= 24 ? 8 : gap <= 100 ? 24 : 100;
  return std::min(step, gap);
}

void BattleScene::update(float dt) {
  if (tabView.tabViewOpen) updateTabRows();
  // An open panel under a closed tab view is left alone; its numbers catch up when the view opens
  // again.
  if (tabView.tabViewOpen && isDetailPanelOpen()) {
    detailPanel->updateUnitExp();
    detailPanel->updateSkillCastTime();
  }
  if (sceneMode == kModeStageBattle) updateStageBattle(dt);
  updateCurrencyLabels();
}

void BattleScene::updateTabRows() {
  if (!tabView.currentList) return;
  switch (tabView.currentList->listMode) {
    case 0:
      for (TapMenuObj* row : tabView.currentList->menuObjList.raw()) row->updateHpInfo();
      break;
    case 2:
      for (TapMenuObj* row : tabView.currentList->menuObjList.raw()) row->updateQuestInfo();
      break;
    case 3:
      for (engine::Node* box : tabView.currentList->shopBoxes.raw()) {
        auto* offer = dynamic_cast<ShopItemLayer*>(box);
        // A box of another type gives null from the cast and is passed over.
        if (offer && offer->isCostChecked) offer->updateCostCheck();
      }
      break;
    default:
      // The items list has nothing to refresh.
      break;
  }
}

void BattleScene::updateStageBattle(float dt) {
  if (!board) return;
  // Cooldowns and the achievement count stop outside a running battle; the cards, ether, boxes and
  // panels below are refreshed whatever the battle state.
  if (board->battleState == kBattleRunning) {
    int owned = 0;
    for (GlobalSkillIcon* icon : globalSkillBar.ownSkillIcons.raw()) {
      icon->updateSkillCooltime(dt);
      if (icon->owned) ++owned;
    }
    // The flag is raised in the same pass, so the unlock is not sent again on the next frame; the
    // setting keeps it beyond this run.
    if (owned >= kGlobalSkillCount && !dataManager->isUnlockGS_achieve) {
      NativeUtils::unlockAchievement(host::config::achievement::ALL_GLOBAL_SKILLS);
      dataManager->isUnlockGS_achieve = true;
      engine::Settings::instance().setBool(DataManager::KEY_IS_UNLOCK_GS_ACHIEVE, true);
    }
    // Enemy icons cool down only in arena battles, under the same running check as the player's.
    if (dataManager->BattleType == kBattleArena) {
      for (GlobalSkillIcon* icon : globalSkillBar.enemySkillIcons.raw()) icon->updateSkillCooltime(dt);
    }
  }
  for (UnitFaceInfo* card : faceCards.bossCards.raw()) card->updateBossHpValue();
  for (UnitFaceInfo* card : faceCards.unitCards.raw()) card->updateHpValue();
  clampAndCatchUpEther();
  updateEtherGauge();
  updateBoxCollector();
  if (dataManager->BattleType == kBattleStage) updateEventPanels();
  if (dataManager->BattleType == kBattleArena) updateArenaJoin();
}

// The pool is capped before the shown value is compared with it. Spending shows at once, gains run
// up step by step: with a capacity of 120, a pool of 150 and 0 shown, the pool becomes 120 and the
// shown value 100, then 108.
void BattleScene::clampAndCatchUpEther() {
  board->ether.etherPool = std::min(board->ether.etherPool, board->ether.etherCapacity);
  if (board->ether.etherPool <= board->ether.displayedEther) {
    board->ether.displayedEther = board->ether.etherPool;
  } else {
    board->ether.displayedEther += etherCatchUpStep(board->ether.etherPool - board->ether.displayedEther);
  }
}

// Bar and text both follow displayedEther rather than the pool, so clampAndCatchUpEther has to run
// first or they lag a frame behind.
void BattleScene::updateEtherGauge() {
  // A capacity of 0 (no ether yet) shows an empty gauge, never a scale of NaN.
  const float target = board->ether.etherCapacity > 0 ? static_cast<float>(board->ether.displayedEther) /
                                                      static_cast<float>(board->ether.etherCapacity) * etherBar.etherGaugeFull
                                                : 0.f;
  if (std::fabs(etherBar.etherGaugeScale - target) < kGaugeSnap) {
    etherBar.etherGaugeScale = target;
  } else {
    etherBar.etherGaugeScale += etherBar.etherGaugeScale > target ? -kGaugeStep : kGaugeStep;
  }
  if (etherBar.etherGauge) etherBar.etherGauge->setScaleX(etherBar.etherGaugeScale);
  etherBar.shownEther.show(
      etherBar.etherLabel,
      [](int32_t shown, int32_t capacity) {
        char text[48];
        std::snprintf(text, sizeof text, "%d / %d", shown, capacity);
        return std::string(text);
      },
      board->ether.displayedEther, board->ether.etherCapacity);
}

// The button's tag and enabled state together tell where it stands: disabled with tag 0 is parked
// at w / 2 + 200, enabled with tag 0 is sliding in, enabled with tag 1 has arrived.
void BattleScene::updateBoxCollector() {
  if (!sideColumn.boxCollectButton) return;
  const float w = dataManager->designSize.width;
  const int boxes = static_cast<int>(board->itemBoxes.size());
  if (boxes == 0) {
    sideColumn.boxCollectButton->setPosition(w / 2 + 200, -500);
    sideColumn.boxCollectButton->setTag(0);
    sideColumn.boxCollectButton->setEnabled(false);
    return;
  }
  // Enabling it at once keeps the next frames from starting the slide again, though the tag turns
  // 1 only when the slide ends. At a width of 640 it goes from x = 520 to 278.
  if (!sideColumn.boxCollectButton->isEnabled() && sideColumn.boxCollectButton->getTag() == 0) {
    sideColumn.boxCollectButton->setEnabled(true);
    sideColumn.boxCollectButton->stopAllActions();
    sideColumn.boxCollectButton->setPosition(w / 2 + 200, -500);
    engine::MenuItemSprite* button = sideColumn.boxCollectButton;
    sideColumn.boxCollectButton->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, Vec2(w / 2 - 42, -500)), engine::CallFunc::create([button] { button->setTag(1); })}));
  }
  if (sideColumn.boxCountLabel) sideColumn.boxCountLabel->setString(std::to_string(boxes));
}

void BattleScene::updateEventPanels() {
  const float w = dataManager->designSize.width;
  const struct {
    engine::MenuItemSprite* panel;
    engine::Label* label;
    // A reference, because the table is built anew each frame: a copy would forget what the label
    // shows.
    ShownNumbers<int32_t, int32_t>& shown;
    engine::Sprite* mark;
    int pieces;
    int text;
    float y;
  } events[] = {{sideColumn.subEventPanel, sideColumn.subEventLabel, sideColumn.shownSubEvent, sideColumn.subEventReadyMark,
                 userData->subEventPieces, 10130, -400},
                {sideColumn.miningPanel, sideColumn.miningLabel, sideColumn.shownMining, sideColumn.miningReadyMark,
                 userData->miningPieces, 10131, -480}};
  for (const auto& event : events) {
    // At 0 pieces the panel is not touched at all: neither moved in nor taken away.
    if (!event.panel || event.pieces <= 0) continue;
    if (event.panel->getTag() == 0) {
      event.panel->stopAllActions();
      event.panel->setPosition(-w / 2 - 200, event.y);
      event.panel->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(45 - w / 2, event.y)));
      // The tag is raised as the slide starts, unlike the box button's, and alone keeps it from
      // restarting. At a width of 640 the panel moves from x = -520 to -275.
      event.panel->setTag(1);
    }
    // The caption is in the player's language: a change of language writes it again.
    event.shown.show(
        event.label,
        [&event](int32_t pieces, int32_t) {
          char count[32];
          std::snprintf(count, sizeof count, " %d/%d", pieces, kPiecesForEntry);
          return screen::text(event.text) + count;
        },
        std::min(event.pieces, kPiecesForEntry), dataManager->languageIndex);
    // Compared with the full count, while the caption is capped: 27 pieces read 20/20 and the mark
    // shows.
    if (event.mark) event.mark->setVisible(event.pieces >= kPiecesForEntry);
  }
}

void BattleScene::updateCurrencyLabels() {
  currencyBar.shownCrystals.show(currencyBar.crystalLabel, DataManager::convertNumber, userData->getCrystal());
  currencyBar.shownOrbs.show(currencyBar.orbLabel, DataManager::convertNumber, userData->getOrbs());
  currencyBar.shownGold.show(currencyBar.goldLabel, DataManager::convertNumber, userData->getGold());
}
