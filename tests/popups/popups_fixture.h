#pragma once
// Dialogs on a running scene: the data manager and the player state built afresh over the game's
// texts and the generated placeholder art, whose frame sizes the layouts and hit areas rest on.
#include <string>
#include <vector>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/InputHelpers.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "popups/PopupSlot.h"
#include "../common/game_test.h"

class PopupTest : public game_test::GameTest {
 protected:
  static constexpr float W = 640.f;
  static constexpr float H = 1136.f;

  void SetUp() override {
    GameTest::SetUp();
    dataManager->designSize = engine::Size(W, H);
    dataManager->languageIndex = 0;
  }

  // Shows the dialog in a slot of the test scene, as an owner would.
  PopupLayer* openInSlot(PopupLayer* dialog) {
    EXPECT_TRUE(slot.open(scene(), dialog));
    return dialog;
  }

  // Opens the dialog and runs the frame in which its actions take their first step: the dialog's
  // time 0, from which advanceTo counts.
  PopupLayer* show(PopupLayer* dialog) {
    openInSlot(dialog);
    frames(1);
    clockFrames_ = 0;
    return dialog;
  }
  // Runs frames until `seconds` have passed since show (in whole 1/60 s frames); the test runs no
  // frames of its own in between.
  void advanceTo(double seconds) {
    const int target = static_cast<int>(seconds * 60.0 + 0.5);
    frames(target - clockFrames_);
    clockFrames_ = target;
  }

  // The dialog's panel in screen points (its centre).
  engine::Vec2 panelAt(const PopupLayer* dialog) const { return dialog->panel->getPosition(); }

  // The n-th button of the panel's first menu that holds buttons.
  static engine::MenuItemSprite* button(PopupLayer* dialog, size_t n) {
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* menu = dynamic_cast<engine::Menu*>(child);
      if (!menu || menu->getChildrenCount() <= n) continue;
      return dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[n]);
    }
    return nullptr;
  }
  // The text a button's caption shows.
  static std::string caption(engine::MenuItemSprite* item) {
    for (engine::Node* child : item->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return {};
  }

  // A swallowing button under every dialog, filling the screen: counts the taps that get through.
  int* addButtonBeneath() {
    auto* look = engine::Sprite::create();
    look->setContentSize(engine::Size(W, H));
    auto* item = engine::MenuItemSprite::create(look, nullptr, [this](engine::Ref*) { ++tapsBeneath_; });
    item->setPosition(W / 2, H / 2);
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    scene()->addChild(menu, -1);
    return &tapsBeneath_;
  }

  PopupSlot slot{PopupDepth::kMainSlot};

 private:
  int tapsBeneath_ = 0;
  int clockFrames_ = 0;
};
