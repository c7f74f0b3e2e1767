#pragma once
// The menus' tests run on the real main screen in a stage battle: the scene fixture with the
// tutorial over, and helpers for the tab lists and their rows.
#include "../scene/scene_fixture.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"

namespace menus_test {

class MenusTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
  }

  // Opens the main screen (after any change to the stored player state) and the tab.
  void openTab(int tab) {
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    screen->showTapMenuContents(true, tab);
    list = screen->tabView.tabLists[static_cast<size_t>(tab)];
    ASSERT_NE(list, nullptr);
    h = dataManager->designSize.height;
  }

  TapMenuObj* row(size_t i) const { return list->menuObjList.at(i); }
  // How often the effect was asked for (the sound files themselves are not bundled).
  int plays(const char* sound) const {
    int n = 0;
    for (const auto& call : audio().calls()) n += call.kind == engine::HeadlessAudio::Call::Kind::PlayEffect && call.file == sound;
    return n;
  }

  BattleScene* screen = nullptr;
  TapMenuList* list = nullptr;
  float h = 0;
};

}  // namespace menus_test
