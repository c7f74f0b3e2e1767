// The reward box dialog of the main screen: opened by the shop's box offers; its open button runs
// the opening (game/shop/RewardBoxes.h), shows a refusal or starts the card reveal.
#include "battle/BattleBoard.h"
#include "game/shop/RewardBoxes.h"
#include "menus/shop/ShopItemLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

namespace {

constexpr int kTextNoCrystals = 10311;
constexpr int kTextNoFreeBoxes = 10312;

}  // namespace

int BattleScene::boardRewardBoxes() const { return board ? static_cast<int>(board->itemBoxes.size()) : 0; }

bool BattleScene::openRewardBoxes(bool openTen) {
  game::BoxOpening opening = game::openRewardBoxes(*userData, openTen, boardRewardBoxes());
  if (!opening.done()) {
    const int text = opening.refusal == game::Refusal::kNoFreeBoxes ? kTextNoFreeBoxes : kTextNoCrystals;
    showSimplePop(dataManager->getLocalStringData(text), 1.5f, engine::Color3B(255, 80, 80));
    return false;
  }
  drawnCards = std::move(opening.cards);
  return true;
}

void BattleScene::showOpenBoxEvent(int level) {
  userData->openBoxType = level;
  removePop();
  PopupLayer* dialog = PopupLayer::showOpenBoxPop(
      level, [this](engine::Ref* s) { pop_cancelCallback(s); }, [this](engine::Ref* s) { pop_openBoxCallback(s); });
  if (!dialog) return;
  dialog->ownerScene = this;
  showMainPopup(dialog);
}

void BattleScene::pop_openBoxCallback(engine::Ref* sender) {
  (void)sender;
  PopupLayer* dialog = dialogs.mainPopup.get();
  if (!dialog) return;
  playClick();
  const bool openTen = dialog->openTenBoxes;
  // Nothing paid: the dialog stays up with its message, so the player may change the switch or leave.
  if (!openRewardBoxes(openTen)) return;
  if (userData->openBoxType == 0 && freeBoxOffer) freeBoxOffer->updateAlarmIcon(userData->getOpenboxCount());
  dialog->startOpenCardEvent(static_cast<int32_t>(drawnCards.size()));
}
