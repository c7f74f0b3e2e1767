// The add-unit dialog with its class page in new-unit mode, and the class card shown on a dialog.
// Neither pays or creates anything: the owner's callbacks read the page's selection.
#include "engine/actions/Actions.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/data/DataManager.h"
#include "model/display/FrameNames.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "popups/ScrollMenu.h"

namespace {
const engine::Size kShadow(2, -2);
constexpr float kCardFadeIn = 0.5f;
constexpr float kCardFadeOut = 0.4f;
}  // namespace

PopupLayer* PopupLayer::showAddNewClassPop(const ButtonAction& ok, const ButtonAction& close) {
  return build([&](PopupLayer& p) { return p.initAddNewClassPop(ok, close); });
}

bool PopupLayer::initAddNewClassPop(const ButtonAction& ok, const ButtonAction& close) {
  if (!init() || !buildFrame(PopupKind::AddUnit, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const engine::Size size = panel->getContentSize();
  auto* page = new ClassChangeLayer();
  if (page->init()) {
    classChangeLayer = page;
    page->setPosition(size.width / 2, 952);
    page->setOkBtnCallback(ok);
    if (page->okLabel) page->okLabel->setString(dm.getLocalStringData(10072));
    page->newUnitMode = true;
    page->updateCurrentUnitInfo(true);
    panel->addChild(page, 5);
  }
  page->release();

  auto* closeNormal = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  auto* closePressed = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  if (closeNormal && closePressed) {
    closePressed->setPosition(0, -2);
    if (engine::MenuItemSprite* closeButton = engine::MenuItemSprite::create(closeNormal, closePressed, close)) {
      closeButton->setPosition(272, 198);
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
  if (engine::Label* title = makeLabel(dm.getLocalStringData(10012), 24, engine::Size(), engine::TextHAlignment::LEFT,
                                       kShadow, 0)) {
    title->setTextColor(engine::Color4B(150, 150, 150, 255));
    title->setAnchorPoint(engine::Vec2(0, 0));
    title->setPosition(105, 432);
    panel->addChild(title, 11);
  }
  return true;
}

void PopupLayer::addNewClassCard(int32_t classId, int32_t grade) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/unitCard.plist");
  if (classCardNode) {
    classCardNode->removeFromParent();
    classCardNode = nullptr;
  }
  engine::Sprite* card =
      engine::Sprite::createWithSpriteFrameName(formatName("card_%s.png", Unit::getUnitClassName(classId).c_str()));
  if (!card) return;
  card->setAnchorPoint(engine::Vec2(0.5f, 0));
  card->setPosition(0, 30);
  card->setOpacity(0);
  card->runAction(engine::FadeIn::create(kCardFadeIn));
  const std::string badge = Unit::getRankImageName(grade);
  if (engine::Sprite* mark = badge.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(badge)) {
    mark->setPosition(66, 410);
    card->addChild(mark, 2);
  }
  addChild(card, 1);
  classCardNode = card;
}

void PopupLayer::removeClassCard() {
  if (!classCardNode) return;
  engine::Sprite* card = classCardNode;
  classCardNode = nullptr;
  card->runAction(engine::Sequence::create({engine::FadeOut::create(kCardFadeOut), engine::RemoveSelf::create()}));
}
