// The top of the main screen: the currency bar, the info bar with the tabs' tool panels, and the
// grade selection panel of the item sale.
#include <vector>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "popups/ScrollMenu.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"

using engine::Vec2;
using screen::Shadow;

namespace {

// The currency bar covers the info bar, and the info bar covers the grade panel, where they
// overlap just below the top edge.
constexpr int kTopBarDepth = 110;
constexpr int kInfoBarDepth = 90;
constexpr int kGradePanelDepth = 80;

// `field` is a pointer to a CurrencyBar member, which lets one loop in buildTopBar fill all the
// labels. The x is counted from the left of the bar's own sprite, not of the screen.
struct CurrencyRow {
  engine::Label* CurrencyBar::*field;
  engine::Color3B colour;
  float x;
};
const CurrencyRow kCurrencies[] = {
    {&CurrencyBar::crystalLabel, {0, 191, 255}, 214},
    {&CurrencyBar::orbLabel, {255, 100, 0}, 424},
    {&CurrencyBar::goldLabel, {251, 209, 0}, 636},
};

struct GradeToggleRow {
  int caption;  // followed by text 23011 for the grades
  const char* picture;
  Vec2 position;
};
// The index is the toggle's tag. Tags 0 to 9 fill a grid with columns 158 apart and rows 30 apart;
// tag 10 stands alone at the end of the last row, with the slot before it left empty. The first
// and last rows have no picture.
const GradeToggleRow kGradeToggles[11] = {
    {23001, nullptr, {-237, 22}},      {23002, "grade_2.png", {-79, 22}}, {23003, "grade_3.png", {79, 22}},
    {23004, "grade_4.png", {237, 22}}, {23005, "grade_5.png", {-237, -8}}, {23006, "grade_6.png", {-79, -8}},
    {23007, "grade_7.png", {79, -8}},  {23008, "grade_8.png", {237, -8}}, {23009, "grade_9.png", {-237, -38}},
    {23010, "grade_10.png", {-79, -38}}, {10066, nullptr, {237, -38}},
};

// Drops the buttons that couldn't be made, so callers can pass their results unchecked and the
// menu gets only real items.
engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items) {
  std::vector<engine::MenuItem*> present;
  for (engine::MenuItem* item : items) {
    if (item) present.push_back(item);
  }
  return ScrollMenu::createWithArray(present);
}

// Returns the caption so the caller can keep it for later rewriting. A null caption is passed over
// by addCentred and returned as null.
engine::Label* captionOn(engine::Node* item, const std::string& text, float size) {
  engine::Label* caption = screen::label(text, screen::kTextFont, size, Shadow::A);
  screen::addCentred(item, caption, 1, 4);
  return caption;
}

}  // namespace

// Tags 0 to 9 join their own text with the shared text 23011, so tag 3 gives 23004 followed by
// 23011. Tag 10 stands alone without that ending, and a tag outside 0 to 10 gives an empty string.
std::string BattleScene::gradeToggleCaption(int tag) {
  if (tag < 0 || tag > 10) return {};
  if (tag == 10) return screen::text(kGradeToggles[10].caption);
  return screen::text(kGradeToggles[tag].caption) + screen::text(23011);
}

void BattleScene::buildTopBar() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  currencyBar.topBar = screen::sprite("menu_topBG.png");
  // Without the bar there is nothing to hang the labels on: their fields stay as they were and no
  // amounts are written.
  if (!currencyBar.topBar) return;
  currencyBar.topBar->setAnchorPoint(Vec2(0.5f, 1.f));
  currencyBar.topBar->setPosition(w / 2, h - 1);
  addChild(currencyBar.topBar, kTopBarDepth);
  for (const CurrencyRow& row : kCurrencies) {
    engine::Label* amount = screen::label("0", screen::kNumberFont, 18, Shadow::A, row.colour);
    if (!amount) continue;
    amount->setPosition(row.x, 31);
    currencyBar.topBar->addChild(amount, 1);
    currencyBar.*row.field = amount;
  }
  // Comes after the loop, because it writes the real amounts into the labels that were just
  // stored, replacing their "0".
  updateCurrencyLabels();
}

// Lays three tool panels on the info bar, for levelling up, item sale and quest rewards. They
// share height 30 and all start parked at kParkedX, so any of them can be brought in by changing
// its x. As children of the bar they are not built if its sprite is missing.
void BattleScene::buildInfoBar() {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  infoPanels.infoBar = screen::sprite("main_menu_bar.png");
  if (!infoPanels.infoBar) return;
  infoPanels.infoBar->setPosition(w / 2, h - 54);
  addChild(infoPanels.infoBar, kInfoBarDepth);

  infoPanels.levelStepPanel = screen::sprite("stage_InfoBG2.png");
  if (infoPanels.levelStepPanel) {
    infoPanels.levelStepPanel->setPosition(kParkedX, 30);
    infoPanels.infoBar->addChild(infoPanels.levelStepPanel, 1);
    // The tag is the number of levels the button stands for, which upRiseCallback can read from
    // its sender. The x values run backwards, so x100 is on the left and x1 on the right.
    const struct {
      const char* frame;
      int tag;
      float x;
    } steps[] = {{"btn_up1", 1, 130}, {"btn_up10", 10, 0}, {"btn_up100", 100, -130}};
    std::vector<engine::MenuItem*> items;
    for (size_t i = 0; i < 3; ++i) {
      const std::string frame = steps[i].frame;
      engine::MenuItemSprite* step = screen::button(frame + "_n.png", frame + "_s.png", frame + "_s.png",
                                                    [this](engine::Ref* sender) { upRiseCallback(sender); });
      // Stored even when null, so slots 0, 1 and 2 keep meaning x1, x10 and x100.
      infoPanels.levelStepButtons[i] = step;
      if (!step) continue;
      step->setTag(steps[i].tag);
      step->setPosition(steps[i].x, 0);
      items.push_back(step);
    }
    const int current = dataManager->levelUpStep;
    // The step in use is shown by disabling its button, whose disabled picture is the pressed one.
    // A levelUpStep of 1 picks slot 0, 10 picks slot 1, and any other value picks slot 2.
    const size_t disabled = current == 1 ? 0 : current == 10 ? 1 : 2;
    if (infoPanels.levelStepButtons[disabled]) infoPanels.levelStepButtons[disabled]->setEnabled(false);
    screen::addCentred(infoPanels.levelStepPanel, menuOf(items), 1);
  }

  itemSale.itemToolsPanel = screen::sprite("stage_InfoBG2.png");
  if (itemSale.itemToolsPanel) {
    itemSale.itemToolsPanel->setPosition(kParkedX, 30);
    infoPanels.infoBar->addChild(itemSale.itemToolsPanel, 1);
    itemSale.sellSelectToggle = screen::toggle("btn_toggle1_off.png", "btn_toggle1_off.png", "btn_toggle1_on.png",
                                      "btn_toggle1_on.png", [this](engine::Ref* s) { itemSelectToggleCallback(s); });
    // The disabled picture is the normal one, so these buttons look the same whether enabled or
    // not.
    auto small = [](const engine::MenuItem::Callback& callback) {
      return screen::button("btn_small2_n.png", "btn_small2_s.png", "btn_small2_n.png", callback);
    };
    engine::MenuItemSprite* selectAll = small([this](engine::Ref* s) { itemSelectAllCallback(s); });
    engine::MenuItemSprite* sort = small([this](engine::Ref* s) { itemSortCallback(s); });
    engine::MenuItemSprite* sell = small([this](engine::Ref* s) { itemSellCallback(s); });
    // Each row holds the address of the caption field to fill, so one loop places the tool, writes
    // its text and stores the label. A tool that couldn't be made is skipped and its caption field
    // left untouched.
    const struct {
      engine::MenuItem* item;
      engine::Label** caption;
      int text;
      float x;
    } tools[] = {{itemSale.sellSelectToggle, &itemSale.sellSelectCaption, 10040, -253},
                 {selectAll, &itemSale.selectAllCaption, 10041, -130},
                 {sort, &itemSale.sortCaption, 10042, -8},
                 {sell, &itemSale.sellCaption, 10043, 253}};
    std::vector<engine::MenuItem*> items;
    for (const auto& tool : tools) {
      if (!tool.item) continue;
      tool.item->setPosition(tool.x, 0);
      *tool.caption = captionOn(tool.item, screen::text(tool.text), 18);
      items.push_back(tool.item);
    }
    screen::addCentred(itemSale.itemToolsPanel, menuOf(items), 1);
    if (engine::Sprite* orbs = screen::sprite("add_orbs.png")) {
      // The orb picture and the sale total sit on the panel itself, so their x counts from its
      // left edge, while the tools' x counts from the middle, where their menu is centred.
      orbs->setPosition(538, 15);
      itemSale.itemToolsPanel->addChild(orbs, 1);
    }
    itemSale.saleTotalLabel = screen::label("0", screen::kNumberFont, 18, Shadow::A, engine::Color3B(255, 100, 0));
    if (itemSale.saleTotalLabel) {
      itemSale.saleTotalLabel->setPosition(530, 20);
      itemSale.itemToolsPanel->addChild(itemSale.saleTotalLabel, 1);
    }
  }

  infoPanels.questToolsPanel = screen::sprite("stage_InfoBG2.png");
  if (infoPanels.questToolsPanel) {
    infoPanels.questToolsPanel->setPosition(kParkedX, 30);
    infoPanels.infoBar->addChild(infoPanels.questToolsPanel, 1);
    infoPanels.rewardAllButton = screen::button("btn_long2_n.png", "btn_long2_s.png", "btn_long2_n.png",
                                     [this](engine::Ref* s) { questRewardCallback(s); });
    if (infoPanels.rewardAllButton) {
      infoPanels.rewardAllCaption = captionOn(infoPanels.rewardAllButton, screen::text(10067), 18);
      // Added only when the button exists, so no empty menu is laid on the panel.
      screen::addCentred(infoPanels.questToolsPanel, menuOf({infoPanels.rewardAllButton}), 1);
    }
  }
}

// Belongs to the scene rather than the info bar, so it is parked and moved independently of the
// item tools it serves.
void BattleScene::buildGradeSelectPanel() {
  const float h = dataManager->designSize.height;
  itemSale.gradeSelectPanel = screen::sprite("battle_menu_bar.png");
  if (!itemSale.gradeSelectPanel) return;
  itemSale.gradeSelectPanel->setPosition(kParkedX, h - 136);
  addChild(itemSale.gradeSelectPanel, kGradePanelDepth);
  std::vector<engine::MenuItem*> items;
  for (int tag = 0; tag < 11; ++tag) {
    engine::MenuItemToggle* grade =
        screen::toggle("btn_itemSelectToggle_n.png", "btn_itemSelectToggle_n.png", "btn_itemSelectToggle_s.png",
                       "btn_itemSelectToggle_s.png", [this](engine::Ref* s) { itemGradeSelectToggleCallback(s); });
    // Kept at its tag even when null, so gradeToggles and kGradeToggles can be read with the same
    // index.
    itemSale.gradeToggles[tag] = grade;
    if (!grade) continue;
    grade->setTag(tag);
    grade->setPosition(kGradeToggles[tag].position);
    engine::Label* caption = screen::label(gradeToggleCaption(tag), screen::kTextFont, 16, Shadow::A);
    screen::addCentred(grade, caption, 1, 4);
    itemSale.gradeCaptions[tag] = caption;
    if (kGradeToggles[tag].picture) {
      if (engine::Sprite* picture = screen::sprite(kGradeToggles[tag].picture)) {
        // The picture sits near the toggle's left end, 12 points in, while the caption stays
        // centred.
        picture->setPosition(12, grade->getContentSize().height / 2 + 2);
        grade->addChild(picture, 1);
      }
    }
    items.push_back(grade);
  }
  screen::addCentred(itemSale.gradeSelectPanel, menuOf(items), 2);
  // Touches on the panel that miss a toggle stop here.
  engine::Sprite* normal = screen::sprite("battle_menu_bar.png");
  engine::Sprite* selected = screen::sprite("battle_menu_bar.png");
  if (normal && selected) {
    auto* backing = engine::MenuItemSprite::create(normal, selected, nullptr, nullptr);
    // Invisible through opacity rather than setVisible, as a hidden menu item would no longer take
    // touches.
    backing->setOpacity(0);
    // At depth 1 this menu lies beneath the toggles' menu at depth 2, so a toggle gets the touch
    // first and only the misses reach the backing, which has no callback.
    screen::addCentred(itemSale.gradeSelectPanel, engine::Menu::create(backing), 1);
  }
}
