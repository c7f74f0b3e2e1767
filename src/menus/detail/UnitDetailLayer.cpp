// The detail panel's construction: the card, the stat block, the buttons, the bars under the pages
// and the four pages themselves.
#include "menus/detail/UnitDetailLayer.h"

#include <cstdio>

#include "engine/effects/ClippingNode.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPages.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/ScrollMenu.h"

using engine::Color3B;
using engine::Vec2;

namespace {

const Color3B kStatColour(251, 209, 0);
const Color3B kClassColour(0, 192, 255);
const Color3B kPassiveColour(174, 255, 0);
const Color3B kGreyCaption(100, 100, 100);
// These are loaded at the start of init, before the first rows::sprite call, because the sprites
// built there are asked for by frame name.
constexpr const char* kSheets[] = {"ui/battleScene.plist", "ui/unitFace.plist", "ui/itemSprite.plist",
                                   "ui/condition.plist", "unit/unit_simpleAni.plist"};
// Offsets from the card's centre, where the tab menu stands, spaced 148 apart. The index is the
// page index, the same as in kTabTexts and pages.
constexpr float kTabX[UnitDetailLayer::kPageCount] = {-222, -74, 74, 222};
constexpr int kTabTexts[UnitDetailLayer::kPageCount] = {10030, 10031, 10032, 10033};
// The top edge of both bars, measured from the panel's origin. With kPagesBottom at 862, the bars
// cover the last 40 units of the pages' window.
constexpr float kBarParkedY = -822.f;
// The pages show down to here (the bottom of the bars under them), measured from the panel's top.
constexpr float kPagesBottom = 862.f;

// Places and attaches a node, then hands it back with its own type, so that creation and layout
// fit in one assignment. A null node passes straight through, which is why init tests only the
// results it goes on to use. The default anchor is the node's centre.
template <class T>
T* put(engine::Node* parent, T* node, Vec2 at, int z, Vec2 anchor = Vec2(0.5f, 0.5f)) {
  if (!parent || !node) return node;
  node->setAnchorPoint(anchor);
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

// The wording is looked up once, when the label is built, so a later change of language has to set
// the string again.
engine::Label* text(int id, float size, const Color3B& colour) {
  return rows::label(rows::text(id), rows::kTextFont, size, colour, false);
}

// Starts empty: the refreshes fill in the text once a unit is shown.
engine::Label* value(float size, const Color3B& colour) { return rows::label("", rows::kTextFont, size, colour, true); }

// One of the three action buttons: currency icon, amount and caption.
engine::MenuItemSprite* actionButton(const char* icon, int caption, const Color3B& amountColour, engine::Sprite*& iconOut,
                                     engine::Label*& captionOut, engine::Label*& amountOut) {
  engine::MenuItemSprite* button = rows::button("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png");
  // The three output pointers are left untouched here, so the members passed in keep their initial
  // null.
  if (!button) return nullptr;
  const engine::Size size = button->getContentSize();
  iconOut = put(button, rows::sprite(icon), Vec2(size.width / 2, size.height / 2), 1);
  // Anchored at its right edge, so a longer amount grows to the left and its last digit stays at x
  // 170.
  amountOut = put(button, rows::label("", rows::kNumberFont, 26, amountColour, true), Vec2(170, 28), 2, Vec2(1, 0));
  captionOut = put(button, text(caption, 14, Color3B::WHITE), Vec2(size.width / 2, 8), 2, Vec2(0.5f, 0));
  return button;
}

}  // namespace

UnitDetailLayer::~UnitDetailLayer() {
  // An item still in the finger is neither worn nor on the page: it goes back before the page goes.
  returnMovingItem();
  // The pages were created with a pointer to this panel. Detaching them here, and not in the base
  // destructor, means the panel's own members still exist while the children go.
  removeAllChildren();
}

// Builds the whole tree once. Only the card, the four pages and the clipping node are essential,
// and init fails without one of them; other missing pieces stay null and are skipped. The order
// matters: sheets come before sprites, the card before its children, and the bars before the
// pages, since the inventory page's buttons put their captions on itemInfoBar.
bool UnitDetailLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (const char* sheet : kSheets) frames->addSpriteFramesWithFile(sheet);

  // The anchor is the middle of the top edge, so the panel's origin lies 86 above the card's top
  // centre and everything on the panel hangs at negative y.
  background = put(this, rows::sprite("unitStatusBG.png"), Vec2(0, -86), 1, Vec2(0.5f, 1));
  if (!background) return false;
  const engine::Size bg = background->getContentSize();
  const engine::Size design = dataManager->designSize;
  // The screen position of the card's lower left corner when the panel stands open with its origin
  // at the top centre of the screen; 320 is half of a 640 wide card. touchBeganCheck subtracts it
  // to get card coordinates. With a 640 x 1136 design and a card 870 high it is (0, 180), so a
  // touch at (118, 704) becomes (118, 524), the centre of the first equipment slot.
  backgroundOrigin = Vec2(design.width * 0.5f - 320.f, design.height - (bg.height + 86.f));

  scrollDecor = engine::Layer::create();
  if (scrollDecor) {
    background->addChild(scrollDecor, 2);
    scrollDecor->setPosition(0, 0);
    // Anchored at its top left corner, so the vertical stretch by 32 runs downwards from y 414.
    if (auto* box = put(scrollDecor, rows::sprite("scrollBox.png"), Vec2(584, 414), 0, Vec2(0, 1))) {
      box->setOpacity(180);
      box->setScaleY(32);
    }
    put(scrollDecor, rows::sprite("scrollArrow.png"), Vec2(600, 396), 1);
    if (auto* down = put(scrollDecor, rows::sprite("scrollArrow.png"), Vec2(600, 115), 1)) down->setFlippedY(true);
  }

  // Stat block.
  unitFaceSprite = put(background, engine::Sprite::create(), Vec2(151, 770), 1);
  deadOverlay = put(background, rows::sprite("infoFace_dieUnit.png"), Vec2(151, 780), 2);
  // Lies over the face (z 2 against 1) and stays hidden until a unit's state calls for it.
  if (deadOverlay) {
    deadOverlay->setScale(2);
    deadOverlay->setVisible(false);
  }
  unitPreviewSprite = put(background, engine::Sprite::create(), Vec2(464, 770), 1);
  rebirthStar = put(background, rows::sprite("starSpr.png"), Vec2(37, 825), 2);
  rebirthCountLabel = put(background, rows::label("", rows::kNumberFont, 20, Color3B(250, 210, 0), true), Vec2(60, 835), 4,
                          Vec2(0, 0.5f));
  gradeSprite = put(background, engine::Sprite::create(), Vec2(364, 808), 2);
  conditionSprite = put(background, engine::Sprite::create(), Vec2(37, 710), 2);
  conditionLabel = put(background, value(14, Color3B(36, 255, 0)), Vec2(56, 712), 2, Vec2(0, 0.5f));
  if (conditionLabel) conditionLabel->setOpacity(150);
  classLevelLabel = put(background, value(18, kClassColour), Vec2(394, 714), 4, Vec2(0, 0.5f));
  classNameLabel = put(background, value(18, kClassColour), Vec2(465, 714), 4, Vec2(0, 0.5f));
  unitLevelLabel = put(background, value(18, Color3B::WHITE), Vec2(58, 680), 4, Vec2(0, 0.5f));
  unitNameLabel = put(background, value(18, Color3B::WHITE), Vec2(130, 680), 4, Vec2(0, 0.5f));
  // Anchored at its lower left corner, so a change of width leaves the left end in place.
  expGauge = put(background, rows::sprite("gaugeBar_blue.png"), Vec2(323, 664), 1, Vec2(0, 0));
  expLabel = put(background, value(18, kClassColour), Vec2(370, 680), 4, Vec2(0, 0.5f));
  weaponTypeSprite = put(background, rows::sprite("weaponType_sword.png"), Vec2(48, 642), 1);
  const float statX[4] = {70, 213, 361, 503};
  const float statSize[4] = {16, 13, 16, 16};
  // The table holds the addresses of the members, so the loop can fill them. Its order has to
  // match statX and statSize.
  engine::Label** stats[4] = {&attackLabel, &hpLabel, &criticalLabel, &speedLabel};
  for (int i = 0; i < 4; ++i) *stats[i] = put(background, value(statSize[i], kStatColour), Vec2(statX[i], 642), 4, Vec2(0, 0.5f));
  const float defenceX[4] = {70, 212, 361, 503};
  for (int i = 0; i < 4; ++i) defenceLabels[i] = put(background, value(16, kStatColour), Vec2(defenceX[i], 610), 4, Vec2(0, 0.5f));
  for (int i = 0; i < kPassiveSlots; ++i) {
    // Centred at x 127, 319 and 511, one for each passive button further down.
    passiveLabels[i] = put(background, value(16, kPassiveColour), Vec2(127.f + 192.f * static_cast<float>(i), 578), 6);
  }
  // Slot j is also the index into Unit::equipment. The images must be direct children of the card,
  // since the touch code compares their bounding boxes with card coordinates. The centres run from
  // x 118 to 520.5.
  for (int j = 0; j < kEquipSlots; ++j) {
    const Vec2 at(118.f + 80.5f * static_cast<float>(j), 524);
    equipSlotSprites[j] = put(background, rows::sprite("item_acc050.png"), at, 2);
    equipSlotShadows[j] = put(background, rows::sprite("item_shadow.png"), at, 1);
    if (equipSlotSprites[j]) {
      equipSlotSprites[j]->setTag(j);
      // The frame given above is only a starting image. While hidden, the slot is also passed over
      // by touchBeganCheck, which requires a visible image.
      equipSlotSprites[j]->setVisible(false);
    }
    if (equipSlotShadows[j]) {
      equipSlotShadows[j]->setOpacity(180);
      equipSlotShadows[j]->setVisible(false);
    }
  }
  // The box is put away by position, not by visibility: y -2000 is far below the card, and
  // touchBeganCheck sends it back there. At z 10 it covers the rest of the card except the close
  // button's menu at 11.
  skillInfoBox = put(background, rows::sprite("passiveInfoBG.png"), Vec2(bg.width * 0.5f, -2000), 10);
  if (skillInfoBox) {
    skillInfoBox->setOpacity(240);
    const engine::Size box = skillInfoBox->getContentSize();
    // Placed from the measured size of the box, so the name and text hang from its top while the
    // note below stands on its bottom edge.
    infoNameLabel = put(skillInfoBox, value(18, Color3B::WHITE), Vec2(20, box.height - 20), 1, Vec2(0, 1));
    infoTextLabel = put(skillInfoBox, value(14, Color3B(200, 200, 200)), Vec2(20, box.height - 50), 1, Vec2(0, 1));
    infoGlobalNote = put(skillInfoBox, value(14, Color3B(255, 127, 0)), Vec2(20, 20), 1, Vec2(0, 0));
    infoWeaponIcon = put(skillInfoBox, rows::sprite("weaponType_sword.png"), Vec2(box.width - 30, box.height - 24), 1);
    infoDamageLabel = put(skillInfoBox, value(16, kStatColour), Vec2(box.width - 50, box.height - 24), 1, Vec2(1, 0.5f));
  }

  // Buttons: close; arrows, rename and passives; tabs; actions. The menus stand at the card's centre.
  const Vec2 centre(bg.width / 2, bg.height / 2);
  closeButton = rows::button("btn_closeBox_n.png", "btn_closeBox_n.png", "");
  // The callbacks capture the bare panel pointer. The buttons are descendants of the panel and are
  // detached in its destructor.
  if (closeButton) closeButton->setCallback([this](engine::Ref* s) { closeCallback(s); });
  if (ScrollMenu* menu = ScrollMenu::create(closeButton, nullptr)) put(background, menu, centre, 11, Vec2(0, 0));
  // Relative to the menu's own origin, the card's centre, as are the positions of the other menu
  // items below.
  if (closeButton) closeButton->setPosition(275, 390);

  prevButton = rows::button("btn_nextUnit_n.png", "btn_nextUnit_s.png", "");
  nextButton = rows::button("btn_nextUnit_n.png", "btn_nextUnit_s.png", "");
  nameButton = rows::button("btn_write_n.png", "btn_write_n.png", "");
  // Collects just the buttons that were really built, so no null reaches the menu.
  std::vector<engine::MenuItem*> arrowItems;
  if (prevButton) {
    // Both arrows share one image and one callback. The tag tells them apart, 0 for this one and 1
    // for the next, and the negative scale mirrors the picture.
    prevButton->setTag(0);
    prevButton->setScaleX(-1);
    prevButton->setPosition(-270, 320);
    prevButton->setCallback([this](engine::Ref* s) { nextUnitCallback(s); });
    arrowItems.push_back(prevButton);
  }
  if (nextButton) {
    nextButton->setTag(1);
    nextButton->setPosition(270, 320);
    nextButton->setCallback([this](engine::Ref* s) { nextUnitCallback(s); });
    arrowItems.push_back(nextButton);
  }
  if (nameButton) {
    nameButton->setAnchorPoint(Vec2(1, 1));
    nameButton->setPosition(0, 256);
    nameButton->setCallback([this](engine::Ref* s) { nameCallback(s); });
    arrowItems.push_back(nameButton);
  }
  for (int i = 0; i < kPassiveSlots; ++i) {
    passiveButtons[i] = rows::button("btn_passive_n.png", "btn_passive_s.png", "");
    if (!passiveButtons[i]) continue;
    // passiveCallback reads the passive's index from this tag.
    passiveButtons[i]->setTag(i);
    passiveButtons[i]->setPosition(194.f * static_cast<float>(i) - 194.f, 143);
    passiveButtons[i]->setCallback([this](engine::Ref* s) { passiveCallback(s); });
    arrowItems.push_back(passiveButtons[i]);
  }
  if (ScrollMenu* menu = ScrollMenu::createWithArray(arrowItems)) put(background, menu, centre, 5, Vec2(0, 0));

  // In page order, so that the index i serves the button, its caption, its x and its page alike.
  engine::MenuItemSprite** tabs[kPageCount] = {&inventoryTabButton, &skillTabButton, &classTabButton, &recordTabButton};
  std::vector<engine::MenuItem*> tabItems;
  for (int i = 0; i < kPageCount; ++i) {
    engine::MenuItemSprite* tab = rows::button("btn_unitTap_n.png", "btn_unitTap_s.png", "btn_unitTap_s.png");
    *tabs[i] = tab;
    if (!tab) continue;
    // Tags run from 11 to 14, and page() turns them back into an index: tag 13 gives 2, the class
    // page.
    tab->setTag(kInventoryTab + i);
    tab->setPosition(kTabX[i], 16);
    tab->setCallback([this](engine::Ref* s) { downTapCallback(s); });
    const engine::Size size = tab->getContentSize();
    tabLabels[i] = put(tab, text(kTabTexts[i], 18, i == 0 ? Color3B::WHITE : kGreyCaption),
                       Vec2(size.width / 2, size.height / 2 + 2), 2);
    // The tab of the page on show is disabled and has the white caption. This start has to agree
    // with currentPage, which begins as kInventoryTab, and with the page placed at x 0 below.
    tab->setEnabled(i != 0);
    tabItems.push_back(tab);
  }
  tabMenu = ScrollMenu::createWithArray(tabItems);
  put(background, tabMenu, centre, 5, Vec2(0, 0));

  // Index 0, 1 and 2 of actionIcons and actionCaptions mean rebirth, discharge and level-up, the
  // same order as in the actions table below.
  rebirthButton = actionButton("add_crystal.png", 10050, Color3B(0, 191, 255), actionIcons[0], actionCaptions[0],
                               rebirthAmountLabel);
  dischargeButton = actionButton("add_orbs.png", 10049, Color3B(255, 100, 0), actionIcons[1], actionCaptions[1],
                                 dischargeAmountLabel);
  levelUpButton = actionButton("add_funds.png", 10029, Color3B(251, 209, 0), actionIcons[2], actionCaptions[2],
                               levelUpCostLabel);
  std::vector<engine::MenuItem*> actionItems;
  const float actionX[3] = {-198, 0, 198};
  engine::MenuItemSprite* actions[3] = {rebirthButton, dischargeButton, levelUpButton};
  for (int i = 0; i < 3; ++i) {
    // A button that could not be built leaves its place empty; the others keep their own x.
    if (!actions[i]) continue;
    actions[i]->setPosition(actionX[i], -379);
    actionItems.push_back(actions[i]);
  }
  if (rebirthButton) rebirthButton->setCallback([this](engine::Ref* s) { rebirthCallback(s); });
  if (dischargeButton) dischargeButton->setCallback([this](engine::Ref* s) { dischargeCallback(s); });
  if (levelUpButton) levelUpButton->setCallback([this](engine::Ref* s) { levelUpCallback(s); });
  actionMenu = ScrollMenu::createWithArray(actionItems);
  put(background, actionMenu, centre, 5, Vec2(0, 0));

  // The bars under the skills and inventory pages.
  skillInfoBar = put(this, rows::sprite("skillInfoBar.png"), Vec2(kPageParkedX, kBarParkedY), 5, Vec2(0.5f, 1));
  if (skillInfoBar) {
    if (auto* arrow = put(skillInfoBar, rows::sprite("scrollArrow.png"), Vec2(581, 56), 1)) arrow->setFlippedY(true);
    skillPointLabel = put(skillInfoBar, value(22, Color3B::WHITE), Vec2(42, 18), 1, Vec2(0, 0.5f));
    for (int j = 0; j < kSkillLamps; ++j) {
      // The eleven lamps stand 27 apart, from x 305 to 575.
      skillSlotLamps[j] = put(skillInfoBar, rows::sprite("skillSlot.png"), Vec2(305.f + 27.f * static_cast<float>(j), 16), 1);
    }
  }
  itemInfoBar = put(this, rows::sprite("itemInfoBar.png"), Vec2(kPageParkedX, kBarParkedY), 5, Vec2(0.5f, 1));
  // This bar starts parked at the left like the other one, although its page starts in place. Both
  // are children of the panel at z 5, above the clipped pages at 4, so the pages scroll beneath
  // them.
  if (itemInfoBar) {
    if (auto* arrow = put(itemInfoBar, rows::sprite("scrollArrow.png"), Vec2(581, 56), 1)) arrow->setFlippedY(true);
    inventoryCountLabel = put(itemInfoBar, value(22, Color3B::WHITE), Vec2(46, 18), 1, Vec2(0, 0.5f));
  }

  // The pages: inventory, skills and records clipped under the stat block; the class page on top.
  DetailPage* (*const makers[kPageCount])(UnitDetailLayer*) = {createInventoryPage, createSkillPage,
                                                               createClassPage, createRecordPage};
  for (int i = 0; i < kPageCount; ++i) {
    pages[i] = makers[i](this);
    // The later code uses the pages without testing them, so a missing one ends the construction
    // here.
    if (!pages[i]) return false;
    // Pages that are not on show stay attached and are merely moved 3000 to the left; only the
    // inventory page starts at 0.
    pages[i]->setPosition(i == 0 ? 0.f : kPageParkedX, 0);
    // Recorded after the move, so a page's resting place includes its parking offset.
    pages[i]->restPosition = pages[i]->getPosition();
  }
  pageMask = rows::sprite("maskRange.png");
  if (pageMask) {
    // Widens the stencil well past the card. The piece added below is a child of this one and
    // inherits the scale.
    pageMask->setScaleX(20);
    pageMask->setAnchorPoint(Vec2(0.5f, 1));
    pageMask->setPosition(0, 0);
    // A second piece of the stencil under the bars, so that a long page (450 inventory cells) does
    // not spill over the battle below the panel.
    if (engine::Sprite* below = rows::sprite("maskRange.png")) {
      const float maskHeight = pageMask->getContentSize().height;
      below->setAnchorPoint(Vec2(0, 1));
      // Child coordinates start at the mask's lower left corner, and the mask's top is at panel y
      // 0. With a mask 500 high the result is -362, which is panel y -862, the line where the
      // pages must end.
      below->setPosition(0, maskHeight - kPagesBottom);
      pageMask->addChild(below);
    }
  }
  pageClip = engine::ClippingNode::create(pageMask);
  if (!pageClip) return false;
  // Inverted, the stencil hides what it covers: the pages are visible only in the gap between the
  // bottom of the mask and the top of the lower piece.
  pageClip->setInverted(true);
  // Stencil pixels with an alpha of 0.5 or less do not count as part of the mask.
  pageClip->setAlphaThreshold(0.5f);
  // Index 2, the class page, is left out and attached straight to the panel, so it can draw over
  // the stat block.
  for (int i : {0, 1, 3}) pageClip->addChild(pages[i], 1);
  addChild(pageClip, 4);
  addChild(pages[2], 5);
  scheduleUpdate();
  return true;
}

void UnitDetailLayer::update(float) {}

// Gives null for a number outside 11 to 14: 10 becomes -1 and 15 becomes 4. Callers have to test
// the result.
DetailPage* UnitDetailLayer::page(int tab) const {
  const int i = tab - kInventoryTab;
  return i >= 0 && i < kPageCount ? pages[i] : nullptr;
}

// The row is a plain pointer and is just cleared, while resetting the unit gives up the panel's
// reference to it. The labels and images keep their last contents. Afterwards the touch code finds
// no unit and leaves the equipment slots alone.
void UnitDetailLayer::forgetShownUnit() {
  detailRow = nullptr;
  detailUnit.reset();
}
