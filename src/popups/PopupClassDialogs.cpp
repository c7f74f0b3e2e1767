// The add-unit dialog around the class page its opener built, the class card shown on a dialog, and
// the class change question of the detail panel. None pays or changes anything: the owners' callbacks
// read the class page's selection.
#include "engine/actions/Actions.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "popups/ScrollMenu.h"

namespace {
const engine::Size kShadow(2, -2);
const engine::Size kCostShadow(1, -1);
constexpr float kCardFadeIn = 0.5f;
constexpr float kCardFadeOut = 0.4f;
// The class change question: the two classes side by side, an arrow between them.
const engine::Vec2 kCurrentClassPoint(165, 168);
const engine::Vec2 kNewClassPoint(471, 168);
const engine::Vec2 kBadgeOnPlate(12, 158);
const engine::Color3B kSentenceColour(99, 205, 255);
const engine::Color3B kCostColour(255, 100, 0);
const engine::Color3B kTitleColour(150, 150, 150);

// The idle preview of a class on its plate with the grade's badge; the panel keeps the only reference.
void addClassOnPlate(engine::Node& panel, int32_t classId, int32_t grade, engine::Vec2 point) {
  // The new unit starts with one reference, which the release below gives up whether init worked
  // or not. After a failed init that was the last one, so the unit is freed and the plate stands
  // empty.
  auto* preview = new Unit();
  if (preview->init(classId, 1, 1, point, 1, true)) {
    preview->playIdleAni();
    panel.addChild(preview, 3);
  }
  preview->release();
  // The plate goes in after the preview but lies under it, because the drawing order (2 against 3)
  // decides and not the order of adding.
  if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("unitBoard.png")) {
    plate->setPosition(point);
    panel.addChild(plate, 2);
    const std::string badge = Unit::getRankImageName(grade);
    // An empty badge name skips the frame lookup. The badge is a child of the plate, so
    // kBadgeOnPlate counts from the plate's lower left corner and a missing plate means no badge
    // either.
    if (engine::Sprite* mark = badge.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(badge)) {
      mark->setPosition(kBadgeOnPlate);
      plate->addChild(mark, 2);
    }
  }
}
}  // namespace

PopupLayer* PopupLayer::showAddNewClassPop(engine::Node* page, const ButtonAction& close) {
  return build([&](PopupLayer& p) { return p.initAddNewClassPop(page, close); });
}

// Only a failed init or frame stops this dialog. The page, the close button, the icon and the
// title are each left out on their own if they are missing.
bool PopupLayer::initAddNewClassPop(engine::Node* page, const ButtonAction& close) {
  if (!init() || !buildFrame(PopupKind::AddUnit, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const engine::Size size = panel->getContentSize();
  // Without a page the dialog opens empty and classPage is not touched. With one, the page becomes
  // a child of the panel and classPage keeps a plain pointer to it.
  if (page) {
    classPage = page;
    page->setPosition(size.width / 2, 952);
    panel->addChild(page, 5);
  }

  auto* closeNormal = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  // The pressed state needs a sprite of its own even though the picture is the same, because a
  // node can have only one parent. Set 2 points lower, it makes the button seem to sink.
  auto* closePressed = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  if (closeNormal && closePressed) {
    closePressed->setPosition(0, -2);
    if (engine::MenuItemSprite* closeButton = engine::MenuItemSprite::create(closeNormal, closePressed, close)) {
      closeButton->setPosition(272, 198);
      // This menu is a ScrollMenu held by the panel alone; panelMenu is not set here, so code that
      // works on panelMenu does not reach the close button. The button's place (272, 198) counts
      // from the panel's centre.
      if (ScrollMenu* menu = ScrollMenu::create(closeButton, nullptr)) {
        menu->setPosition(size.width / 2, size.height / 2);
        panel->addChild(menu, 11);
      }
    }
  }
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("skillListTokken.png")) {
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(25, 415);
    panel->addChild(icon, 11);
  }
  if (engine::Label* title = makeLabel(dm.getLocalStringData(text_id::kOpenSlot), 24, engine::Size(), engine::TextHAlignment::LEFT,
                                       kShadow, 0)) {
    title->setTextColor(engine::Color4B(150, 150, 150, 255));
    title->setAnchorPoint(engine::Vec2(0, 0));
    title->setPosition(105, 432);
    panel->addChild(title, 11);
  }
  return true;
}

// Puts a new card on the dialog in place of the one shown, if there is one. The card hangs on the
// dialog itself and not on the panel, so its position counts from the dialog's origin.
void PopupLayer::addNewClassCard(int32_t classId, int32_t grade) {
  // The sheet has to be loaded before the card is looked up by its frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/unitCard.plist");
  // The old card goes at once, even in the middle of its fade. The pointer is cleared before the
  // new card is looked up, so that the early return below cannot leave it pointing at a removed
  // node.
  if (classCardNode) {
    classCardNode->removeFromParent();
    classCardNode = nullptr;
  }
  // The frame name is built from the class name: a class named "abc" would need the frame
  // "card_abc.png".
  engine::Sprite* card =
      engine::Sprite::createWithSpriteFrameName(formatName("card_%s.png", Unit::getUnitClassName(classId).c_str()));
  if (!card) return;
  card->setAnchorPoint(engine::Vec2(0.5f, 0));
  card->setPosition(0, 30);
  // The card starts invisible, otherwise it could show in full before the fade begins.
  card->setOpacity(0);
  card->runAction(engine::FadeIn::create(kCardFadeIn));
  const std::string badge = Unit::getRankImageName(grade);
  if (engine::Sprite* mark = badge.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(badge)) {
    mark->setPosition(66, 410);
    // As a child of the card, the badge is removed along with it and needs no pointer.
    card->addChild(mark, 2);
  }
  addChild(card, 1);
  classCardNode = card;
}

// The card stays the dialog's until its fade ends, so that a card added meanwhile removes it at once.
void PopupLayer::removeClassCard() {
  // With no card shown there is nothing to fade, so the call is harmless after an earlier removal
  // has ended.
  if (!classCardNode) return;
  // The steps run in order: 0.4 seconds of fading, then the removal. The callback holds this
  // dialog by plain pointer, which relies on the card being the dialog's child and its actions
  // ending with it.
  classCardNode->runAction(engine::Sequence::create({engine::FadeOut::create(kCardFadeOut),
                                                    engine::CallFuncN::create([this](engine::Node* card) {
                                                      // The pointer is cleared only while it still names
                                                      // the card that faded, so a newer card would not be
                                                      // forgotten.
                                                      if (classCardNode == card) classCardNode = nullptr;
                                                      card->removeFromParentAndCleanup(true);
                                                    })}));
}

PopupLayer* PopupLayer::showClassChangePop(int32_t currentClass, int32_t currentGrade, int32_t newClass,
                                           int32_t newGrade, double cost, const ButtonAction& cancel,
                                           const ButtonAction& ok) {
  return build([&](PopupLayer& p) {
    return p.initClassChangePop(currentClass, currentGrade, newClass, newGrade, cost, cancel, ok);
  });
}

// The cost is only displayed here; it comes from the caller and is not checked against the two
// classes. The buttons and their menu are required, while the pictures and texts may be missing.
bool PopupLayer::initClassChangePop(int32_t currentClass, int32_t currentGrade, int32_t newClass, int32_t newGrade,
                                    double cost, const ButtonAction& cancel, const ButtonAction& ok) {
  if (!init() || !buildFrame(PopupKind::ClassChange, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const engine::Size size = panel->getContentSize();
  addClassOnPlate(*panel, currentClass, currentGrade, kCurrentClassPoint);
  addClassOnPlate(*panel, newClass, newGrade, kNewClassPoint);
  if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("btn_nextUnit_n.png")) {
    arrow->setPosition(318, 166);
    panel->addChild(arrow, 2);
  }

  // The sentence is a table format: its places are filled in order, never handed to printf.
  std::string sentence = dm.getLocalStringData(10027);
  // The search position moves behind each name put in. With "%s to %s" and the names "Knight" and
  // "Mage", the first place is found at 0 and the search goes on from 6, finds the second at 10
  // and gives "Knight to Mage". A "%s" inside a name is therefore never taken for a place.
  size_t at = 0;
  // The current class must come first in the list, as the first place in the sentence receives it.
  for (const std::string& name : {Unit::getUnitInfoName(currentClass), Unit::getUnitInfoName(newClass)}) {
    at = sentence.find("%s", at);
    // A sentence with fewer places than names keeps what has been filled so far and the rest of
    // the names are dropped.
    if (at == std::string::npos) break;
    sentence.replace(at, 2, name);
    at += name.size();
  }
  messageLabel = makeLabel(sentence, 18, engine::Size(585, 100), engine::TextHAlignment::LEFT, kShadow, 0);
  if (messageLabel) {
    messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
    messageLabel->setAnchorPoint(engine::Vec2(0, 1));
    messageLabel->setPosition(28, 408);
    messageLabel->setTextColor(engine::Color4B(kSentenceColour, 255));
    panel->addChild(messageLabel, 2);
  }

  engine::MenuItemSprite* cancelButton =
      makeButton("btn_small_n.png", "btn_small_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  auto* okNormal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  auto* okPressed = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
  // If either picture is missing the button stays null, and the check below ends the dialog before
  // the button is used.
  engine::MenuItemSprite* okButton =
      okNormal && okPressed ? engine::MenuItemSprite::create(okNormal, okPressed, ok) : nullptr;
  if (!cancelButton || !okButton) return false;
  // Both places count from the menu's own position, which is set to the middle of the panel
  // further down.
  cancelButton->setPosition(-100, 0);
  okButton->setPosition(80, 0);
  const engine::Size okSize = okButton->getContentSize();
  if (engine::Label* costLabel = makeLabel("-" + DataManager::convertNumber(cost), 26, engine::Size(),
                                           engine::TextHAlignment::CENTER, kCostShadow, 2)) {
    costLabel->setTextColor(engine::Color4B(kCostColour, 255));
    // The cost ends at x 170 and grows to the left, so more digits do not push it over the
    // button's right side.
    costLabel->setAnchorPoint(engine::Vec2(1, 0));
    costLabel->setPosition(170, 28);
    okButton->addChild(costLabel, 1);
  }
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("add_orbs.png")) {
    icon->setPosition(okSize.width / 2, okSize.height / 2);
    okButton->addChild(icon, 2);
  }
  // The caption uses the same text as the dialog's title below, so editing string 10032 changes
  // both.
  if (engine::Label* caption = makeLabel(dm.getLocalStringData(10032), 14, engine::Size(),
                                         engine::TextHAlignment::CENTER, kCostShadow, 2)) {
    caption->setAnchorPoint(engine::Vec2(0.5f, 0));
    caption->setPosition(okSize.width / 2, 8);
    okButton->addChild(caption, 2);
  }
  panelMenu = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(size.width / 2, 54);
  panel->addChild(panelMenu, 3);

  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("skillListTokken.png")) {
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(25, 415);
    panel->addChild(icon, 11);
  }
  if (engine::Label* title = makeLabel(dm.getLocalStringData(10032), 24, engine::Size(), engine::TextHAlignment::LEFT,
                                       kShadow, 0)) {
    title->setTextColor(engine::Color4B(kTitleColour, 255));
    title->setAnchorPoint(engine::Vec2(0, 0));
    title->setPosition(105, 432);
    panel->addChild(title, 11);
  }
  return true;
}
