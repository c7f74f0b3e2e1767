#pragma once
// The tutorial's test fixture: the main screen of a new game with the tutorial installed, driven the
// player's way (taps on the veil and on the guided controls, the back key, the stepped clock).
#include <algorithm>
#include <vector>

#include "../../scene/scene_fixture.h"
#include "../frontend_nodes.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "frontend/tutorial/TutorialLayer.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/UnitDetailLayer.h"
#include "popups/PopupLayer.h"
#include "frontend/tutorial/TutorialOverlay.h"

namespace tutorial_test {

class TutorialTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Stand-ins for the overlay's sounds, so that the recorded audio lists them.
    for (const char* sound : {TutorialLayer::kTypeSound, TutorialLayer::kVeilTapSound}) {
      const std::string path = assetDir() + "/" + sound;
      std::ofstream(path) << "sound";
    }
    TutorialOverlay::install(&TutorialLayer::createFor);
  }
  void TearDown() override {
    TutorialOverlay::install(nullptr);
    SceneTest::TearDown();
  }

  // A new game's stage battle, run until the overlay's first dialog has started typing.
  TutorialLayer* startNewGame() {
    screen = openMainScreen(BattleScene::kModeStageBattle);
    if (!screen) return nullptr;
    for (int i = 0; i < 400 && !(overlay() && overlay()->tapReady); ++i) frames(1);
    return overlay();
  }

  TutorialLayer* overlay() const { return screen ? dynamic_cast<TutorialLayer*>(screen->tutorialLayer) : nullptr; }

  // Runs until the dialog's text is typed out (at most 5 s).
  void typeOut() {
    for (int i = 0; i < 300 && overlay() && overlay()->typingState != TutorialLayer::kComplete; ++i) frames(1);
  }

  // A tap at the screen's centre, where the veil lies.
  void tapVeil() {
    engine::testing::tap(engine::Vec2(dataManager->designSize.width / 2, dataManager->designSize.height / 2));
    frames(1);
  }

  // Taps the dialog through: one tap completes a typing text, the next moves on.
  void tapThrough() {
    if (overlay() && overlay()->typingState == TutorialLayer::kTyping) tapVeil();
    tapVeil();
  }

  // Runs until the controls under the screen have settled (the veil's fades, the panel's slides).
  void settle() { tick(0.7f); }

  void tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::testing::tap(node);
    frames(1);
  }

  engine::Node* tabButton(int tab) const { return screen->tabView.tabButtons.at(static_cast<size_t>(tab)); }
  TapMenuList* unitsList() const { return screen->tabView.tabLists[0]; }

  // The unit rows' red frames: the rows that hold one.
  std::vector<TapMenuObj*> framedRows() const {
    std::vector<TapMenuObj*> rows;
    for (TapMenuObj* row : unitsList()->menuObjList) {
      if (row->tutorialBox) rows.push_back(row);
    }
    return rows;
  }

  // The marks of the current dialog showing the frame.
  std::vector<engine::Sprite*> marksOf(const std::string& frame) const {
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* mark : overlay()->marks) {
      if (mark->getSpriteFrameName() == frame) found.push_back(mark);
    }
    return found;
  }

  // The quit question's answers, cancel on the left and confirm on the right.
  static std::vector<engine::MenuItemSprite*> answers(PopupLayer* dialog) {
    auto items = frontend_test::all<engine::MenuItemSprite>(
        dialog->panel, [dialog](engine::MenuItemSprite* i) { return i != dialog->blocker; });
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
    return items;
  }

  // Leaves the main screen, then reads the player state back from its save file.
  void leaveAndReload() {
    director()->replaceScene(engine::Scene::create());
    frames(1);
    screen = nullptr;
    UserData::releaseInstance();
    userData = UserData::getInstance();
  }

  BattleScene* screen = nullptr;
};

}  // namespace tutorial_test
