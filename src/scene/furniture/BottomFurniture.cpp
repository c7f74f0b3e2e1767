// The bottom of the main screen: the tab bar with its badges and the tab view's close button, the
// two touch blocker bands and the tabView.dimmer behind the tab view.
#include <vector>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/BattleTypes.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "popups/ScrollMenu.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"

using engine::Vec2;
using screen::Shadow;

namespace {

// All three are added to the scene itself, so these depths order them against each other: the tab
// bar lies above the blocker bands, and those above the dimmer.
constexpr int kBottomBarDepth = 100;
constexpr int kBlockerDepth = 50;
constexpr int kDimmerDepth = 30;

// A row's index is the tab's number, which is also used as the button's tag and as the index of
// the badge arrays. Reordering the rows therefore renumbers the tabs.
struct TabRow {
  int caption;
  const char* icon;
};
const TabRow kTabs[BattleScene::kTabCount] = {
    {10035, "add_unit.png"}, {10036, "add_item.png"}, {10037, "add_quest.png"}, {10038, "add_shop.png"}};

}  // namespace

// Gives the text id, not the text, of a tab's caption; a number outside the table gives 0.
int BattleScene::tabCaptionText(int tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].caption : 0; }

// The tab menu, badges and close button all hang on the bar, so without its sprite none of them is
// built. An arena battle gets the bare bar with no tabs.
void BattleScene::buildBottomBar() {
  const float w = dataManager->designSize.width;
  bottomBar = screen::sprite("main_menu_bar.png");
  if (!bottomBar) return;
  bottomBar->setPosition(w / 2, dataManager->bottomMargin + 10);
  addChild(bottomBar, kBottomBarDepth);
  // Tabs count from 0, so -1 means none is open. It is set before the arena return, so it holds
  // there too.
  tabView.currentTab = -1;
  if (dataManager->BattleType == kBattleArena) return;

  std::vector<engine::MenuItem*> items;
  for (int k = 0; k < kTabCount; ++k) {
    engine::MenuItemSprite* tab = screen::button("btn_unitTap_n.png", "btn_unitTap_s.png", "btn_unitTap_s.png",
                                                 [this](engine::Ref* s) { menuTapCallback(s); });
    if (!tab) continue;
    tab->setAnchorPoint(Vec2(0.5f, 1));
    // The four tabs stand at -228, -76, 76 and 228, evenly spread around the middle of the menu,
    // which is centred on the bar further down.
    tab->setPosition(-228.f + 152.f * k, 34);
    // The tag carries the tab number. A tab that couldn't be made is skipped and tabButtons closes
    // up, so a place in that list is no sure guide to the number.
    tab->setTag(k);
    tabView.tabButtons.pushBack(tab);
    const engine::Size size = tab->getContentSize();
    if (engine::Sprite* badge = screen::sprite("alarmIcon.png")) {
      badge->setPosition(12, 58);
      // The badge starts hidden with label "0", matching the zero stored in badgeCounts below. The
      // label is its child and shows or hides with it.
      badge->setVisible(false);
      tab->addChild(badge, 13);
      tabView.tabBadges[k] = badge;
      tabView.tabBadgeLabels[k] = screen::label("0", screen::kTextFont, 18, Shadow::A);
      if (tabView.tabBadgeLabels[k]) {
        tabView.tabBadgeLabels[k]->setPosition(15, 20);
        badge->addChild(tabView.tabBadgeLabels[k], 13);
      }
    }
    tabView.badgeCounts[k] = 0;
    if (engine::Label* caption = screen::label(screen::text(kTabs[k].caption), screen::kTextFont, 20, Shadow::B)) {
      caption->setAnchorPoint(Vec2(0, 0.5f));
      caption->setPosition(size.width / 2 - 30, size.height / 2 + 5);
      // Tagged like its button, because tabCaptions also closes up when a caption is missing.
      caption->setTag(k);
      tab->addChild(caption, 3);
      tabView.tabCaptions.pushBack(caption);
    }
    screen::addCentred(tab, screen::sprite(kTabs[k].icon), 2);
    items.push_back(tab);
  }
  tabView.tabMenu = ScrollMenu::createWithArray(items);
  screen::addCentred(bottomBar, tabView.tabMenu, 1);

  // The close button has a menu of its own, so it can be moved without the tabs. It starts parked
  // at kParkedX, at the bar's height.
  tabView.tabViewCloseButton = screen::button("btn_long_n.png", "btn_long_s.png", "", [this](engine::Ref* s) { closeTapMenuCallback(s); });
  if (tabView.tabViewCloseButton) {
    tabView.tabViewCloseCaption = screen::label(screen::text(text_id::kClose), screen::kTextFont, 20, Shadow::A);
    screen::addCentred(tabView.tabViewCloseButton, tabView.tabViewCloseCaption, 1, 4);
    tabView.closeTabMenu = ScrollMenu::create(tabView.tabViewCloseButton);
    tabView.closeTabMenu->setPosition(kParkedX, bottomBar->getContentSize().height / 2 + 4);
    bottomBar->addChild(tabView.closeTabMenu, 1);
  }
  // Must come last, when the badge of tab 3 (the add_shop.png one) exists to take the count of
  // open boxes.
  updateAlarmIcon(3, userData->getOpenboxCount());
}

// Builds two wide buttons whose callback does nothing, one for each end of the screen. They work
// as a pair: if either can't be made, neither is added.
void BattleScene::buildTouchBlocker() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  auto band = [this]() {
    return screen::button("blackBG.png", "blackBG.png", "", [this](engine::Ref* s) { blankCallback(s); });
  };
  touchBlocker = band();
  topTouchBlocker = band();
  if (!touchBlocker || !topTouchBlocker) return;
  touchBlocker->setScaleX(10);
  touchBlocker->setScaleY(2);
  touchBlocker->setAnchorPoint(Vec2(0.5f, 1));
  // Anchored at its top edge, the lower band reaches down from 54 points above the bottom margin.
  // Its x of 0 is the middle of the screen, because the menu holding both bands sits at w / 2.
  touchBlocker->setPosition(0, dataManager->bottomMargin + 54);
  topTouchBlocker->setScaleX(10);
  topTouchBlocker->setScaleY(0.75f);
  // At 10 of 255 the upper band is barely visible but still takes touches.
  topTouchBlocker->setOpacity(10);
  topTouchBlocker->setAnchorPoint(Vec2(0.5f, 1));
  topTouchBlocker->setPosition(0, h);
  // A plain menu: it swallows what begins on a band, so the screen's own listener never sees it.
  engine::Menu* blockers = engine::Menu::create(touchBlocker, topTouchBlocker);
  blockers->setAnchorPoint(Vec2(0.5f, 0));
  blockers->setPosition(w / 2, 0);
  addChild(blockers, kBlockerDepth);
}

// Made once and parked at kParkedX, so darkening the screen is a matter of moving it. An opacity
// of 220 of 255 lets the battle show through faintly.
void BattleScene::buildDimmer() {
  tabView.dimmer = screen::sprite("blackBG.png");
  if (!tabView.dimmer) return;
  tabView.dimmer->setScaleX(10);
  tabView.dimmer->setScaleY(20);
  tabView.dimmer->setPosition(kParkedX, dataManager->designSize.height);
  tabView.dimmer->setOpacity(220);
  addChild(tabView.dimmer, kDimmerDepth);
}

// Empty on purpose: a tap on a band ends here without any effect.
void BattleScene::blankCallback(engine::Ref*) {}
