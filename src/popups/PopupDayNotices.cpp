// The free-box notice of a day change: its heading, the free box picture and how many boxes came.
#include <cstdio>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "popups/PopupLayer.h"

namespace {
constexpr int kFreeBoxHeading = 10085;
constexpr int kFreeBoxCount = 10054;
const engine::Size kShadow(2, -2);
const engine::Size kButtonShadow(1, -1);
}  // namespace

// Builds the whole dialog inside the lambda, working on the new layer p. A false result reports a
// failed init, frame, button or menu; the heading, box picture and count may be missing.
PopupLayer* PopupLayer::showAddBoxCountPop(int boxes, const ButtonAction& ok) {
  return build([&](PopupLayer& p) {
    if (!p.init()) return false;
    // Loaded ahead of the frame and the sprites, so that frames of this sheet can already be found
    // by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/talvineTicket.plist");
    if (!p.buildFrame(PopupKind::BoxCount, true)) return false;
    const DataManager& dm = *DataManager::getInstance();
    const float w = p.panel->getContentSize().width;
    p.messageLabel = makeLabel(dm.getLocalStringData(kFreeBoxHeading), 18, engine::Size(360, 120),
                               engine::TextHAlignment::LEFT, kShadow, 0);
    if (p.messageLabel) {
      p.messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
      p.messageLabel->setTextColor(engine::Color4B(251, 209, 0, 255));
      // The 120 high text box hangs from y 272 down to 152, whatever the number of lines.
      p.messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
      p.messageLabel->setPosition(w / 2, 272);
      p.panel->addChild(p.messageLabel, 12);
    }
    if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("inApp_box1_n.png")) {
      box->setPosition(92, 120);
      box->setScale(0.75f);
      p.panel->addChild(box, 2);
    }
    // The buffer is ample: a space, a plus sign, up to 11 characters for a 32-bit number and the
    // closing zero need 14.
    char count[32];
    // Three boxes give " +3", placed right behind the localized text. Zero is not treated
    // specially and reads " +0".
    std::snprintf(count, sizeof count, " +%d", boxes);
    if (engine::Label* countLabel = makeLabel(dm.getLocalStringData(kFreeBoxCount) + count, 24, engine::Size(),
                                              engine::TextHAlignment::LEFT, kShadow, 0)) {
      countLabel->setTextColor(engine::Color4B(0, 191, 255, 255));
      countLabel->setAnchorPoint(engine::Vec2(0, 0));
      countLabel->setPosition(150, 110);
      p.panel->addChild(countLabel, 3);
    }
    auto* normal = engine::Sprite::createWithSpriteFrameName("btn_pop_n.png");
    auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_pop_s.png");
    // The disabled state shows the normal picture, but as a separate sprite, since one node cannot
    // be the child of the button twice.
    auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_pop_n.png");
    if (!normal || !pressed || !disabled) return false;
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, disabled, ok);
    if (!button) return false;
    const engine::Size size = button->getContentSize();
    if (engine::Label* caption = makeLabel(dm.getLocalStringData(text_id::kOk), 22, engine::Size(),
                                           engine::TextHAlignment::CENTER, kButtonShadow, 2)) {
      // The caption sits 4 points above the middle of the button.
      caption->setPosition(size.width / 2, size.height / 2 + 4);
      button->addChild(caption, 2);
    }
    // The menu is kept in panelMenu and placed at the middle of the panel, so the single button
    // needs no offset.
    p.panelMenu = engine::Menu::create(button, nullptr);
    if (!p.panelMenu) return false;
    p.panelMenu->setPosition(w / 2, 44);
    p.panel->addChild(p.panelMenu, 6);
    return true;
  });
}
