// The main screen's side of the tutorial: building the overlay at the start of a new game, passing
// the guided actions on, and the back key's quit question.
#include "engine/scene/Node.h"
#include "frontend/tutorial/TutorialOverlay.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"

void BattleScene::showTutorialOverlay() {
  if (userData->tutorialStep != 0 || tutorialLayer) return;
  TutorialOverlay::Builder build = TutorialOverlay::installed();
  engine::Node* overlay = build ? build(this) : nullptr;
  // Without an overlay nothing would ever release the hold, and the battle could not end.
  if (!overlay) {
    tutorialUnbuildable = true;
    return;
  }
  battleEndHold = true;
  overlay->setPosition(0, 0);
  addChild(overlay, kTutorialDepth);
  tutorialLayer = overlay;
}

void BattleScene::reportTutorialEvent(int eventId) {
  if (auto* overlay = dynamic_cast<TutorialOverlay*>(tutorialLayer)) overlay->setEventOK(eventId);
}

void BattleScene::askToQuitTutorial() {
  if (auto* overlay = dynamic_cast<TutorialOverlay*>(tutorialLayer)) overlay->quitTutorialCallback(nullptr);
}

TapMenuList* BattleScene::guidedUnitsList() const { return tabView.tabLists[0]; }
