// Three small dialogs that show what their owner hands them and wait for a button: the exchange
// confirmation (a message, a currency and its amount, cancel and OK), the arena notice (a message
// and OK) and the league change notice (the new league's badge above a message, and OK).
#include <array>
#include <cstdio>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "popups/PopupLayer.h"

namespace {

// The currency number is the index: 0 for funds, 1 for orbs, 2 for crystal. Changing the order
// would show the wrong icon for the callers' numbers.
constexpr std::array<const char*, 3> kCurrencyIcons = {"add_funds.png", "add_orbs.png", "add_crystal.png"};
// Leagues are counted from 0, so 4 is the highest accepted.
constexpr int kLeagueCount = 5;
const engine::Size kShadow(2, -2);
const engine::Size kButtonShadow(1, -1);

}  // namespace

PopupLayer* PopupLayer::showExchangePop(int32_t currency, const std::string& message, double amount,
                                        const ButtonAction& ok, const ButtonAction& cancel) {
  // The lambda works on a copy, so the text stays intact even if the string behind the reference
  // changes or disappears while the dialog is built.
  const std::string text = message;
  return build([&](PopupLayer& p) { return p.initExchangePop(currency, text, amount, ok, cancel); });
}

PopupLayer* PopupLayer::showArenaNotice(const std::string& message, const ButtonAction& ok) {
  // Copied for the same reason as in showExchangePop.
  const std::string text = message;
  return build([&](PopupLayer& p) { return p.initArenaNotice(text, ok); });
}

// The league and the action are still taken by reference in the lambda; only the message is
// copied.
PopupLayer* PopupLayer::showArenaChangeLeague(int32_t league, const std::string& message, const ButtonAction& ok) {
  const std::string text = message;
  return build([&](PopupLayer& p) { return p.initArenaChangeLeague(league, text, ok); });
}

// The amount is shown as given and is not compared with anything. Icon, amount, message and strip
// may be missing, but both buttons are required.
bool PopupLayer::initExchangePop(int32_t currency, const std::string& message, double amount, const ButtonAction& ok,
                                 const ButtonAction& cancel) {
  // Checked before anything is built, since the number is used as an index below: -1 and 3 are
  // refused, 0 to 2 pass. An icon added to the table widens the range by itself.
  if (currency < 0 || currency >= static_cast<int32_t>(kCurrencyIcons.size())) return false;
  if (!init() || !buildFrame(PopupKind::Exchange, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const engine::Size panelSize = panel->getContentSize();
  messageLabel = makeLabel(message, 18, engine::Size(340, 150), engine::TextHAlignment::LEFT, kShadow, 0);
  if (messageLabel) {
    messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
    messageLabel->setTextColor(engine::Color4B(200, 200, 200, 255));
    // Anchored at its top middle, the 150 high text box hangs from y 276 down to 126, above the
    // amount.
    messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    messageLabel->setPosition(192, 276);
    panel->addChild(messageLabel, 2);
  }
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kCurrencyIcons[static_cast<size_t>(currency)])) {
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(100, 67);
    panel->addChild(icon, 3);
  }
  // The plus sign and a space come before the converted number. The left anchor keeps the start at
  // x 154, so a long amount grows to the right, away from the icon.
  if (engine::Label* amountLabel = makeLabel("+ " + DataManager::convertNumber(amount), 30, engine::Size(),
                                             engine::TextHAlignment::LEFT, kShadow, 0)) {
    amountLabel->setTextColor(engine::Color4B(255, 100, 0, 255));
    amountLabel->setAnchorPoint(engine::Vec2(0, 0));
    amountLabel->setPosition(154, 85);
    panel->addChild(amountLabel, 3);
  }
  // The stretched, see-through block forms a strip behind the icon and the amount, which are drawn
  // one level above it.
  if (engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName(kBlockerFrame)) {
    strip->setScale(2.8f, 0.35f);
    strip->setOpacity(150);
    strip->setPosition(panelSize.width / 2 - 2, 110);
    panel->addChild(strip, 2);
  }
  engine::MenuItemSprite* cancelButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kButtonShadow, 2);
  engine::MenuItemSprite* okButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kOk), ok, kButtonShadow, 2);
  // Checked together before use, because a null button would otherwise be moved or end the menu's
  // list early.
  if (!cancelButton || !okButton) return false;
  // Counted from the menu at x 194, the buttons stand at 114 and 274.
  cancelButton->setPosition(-80, 0);
  okButton->setPosition(80, 0);
  panelMenu = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(194, 44);
  panel->addChild(panelMenu, 2);
  return true;
}

// Adds the OK button shared by both arena notices. It returns nothing: the callers read the
// outcome from panelMenu, which a failure before the menu is made leaves as it was. The panel must
// already exist.
void PopupLayer::addArenaNoticeButton(const ButtonAction& ok) {
  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
  // The disabled state repeats the normal picture in a sprite of its own, since each state becomes
  // a separate child of the button.
  auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  if (!normal || !pressed || !disabled) return;
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, disabled, ok);
  if (!button) return;
  const engine::Size size = button->getContentSize();
  // Without the caption the button still works, so a failure here does not end the dialog.
  if (engine::Label* caption = makeLabel(DataManager::getInstance()->getLocalStringData(text_id::kOk), 26, engine::Size(),
                                         engine::TextHAlignment::CENTER, kButtonShadow, 2)) {
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption, 6);
  }
  // Stored straight in the member, so a failed menu is visible to the callers as null.
  panelMenu = engine::Menu::create(button, nullptr);
  if (!panelMenu) return;
  panelMenu->setPosition(panel->getContentSize().width / 2, 48);
  panel->addChild(panelMenu, 6);
}

// The message may be missing, but not the button: without it the notice could not be answered.
bool PopupLayer::initArenaNotice(const std::string& message, const ButtonAction& ok) {
  if (!init() || !buildFrame(PopupKind::ArenaNotice, true)) return false;
  const float w = panel->getContentSize().width;
  // The text box is 286 high and hangs from y 374 down to 88, ending above the button's menu at
  // 48.
  messageLabel = makeLabel(message, 16, engine::Size(380, 286), engine::TextHAlignment::LEFT, kShadow, 0);
  if (messageLabel) {
    messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
    messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    messageLabel->setPosition(w / 2, 374);
    panel->addChild(messageLabel, 5);
  }
  addArenaNoticeButton(ok);
  return panelMenu != nullptr;
}

// The league is checked before init, so a number outside 0 to 4 is refused with nothing built. A
// missing badge or message does not stop the notice.
bool PopupLayer::initArenaChangeLeague(int32_t league, const std::string& message, const ButtonAction& ok) {
  if (league < 0 || league >= kLeagueCount) return false;
  if (!init()) return false;
  // The league is kept on the dialog, in the same member that other dialogs use for their own
  // choice.
  selectedValue = league;
  // The sheet must be in the cache before the badge is looked up by its frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/arenaScene.plist");
  if (!buildFrame(PopupKind::ArenaLeagueChange, true)) return false;
  const float w = panel->getContentSize().width;
  // The range check above keeps the league to one digit: league 4 gives "arena_rank_4.png", 16
  // characters and a closing zero, well inside the 32.
  char badgeName[32];
  std::snprintf(badgeName, sizeof badgeName, "arena_rank_%d.png", league);
  if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeName)) {
    badge->setPosition(w / 2, 315);
    panel->addChild(badge, 5);
  }
  // This box is only 150 high and starts at y 242, under the badge at 315, and so reaches down to
  // 92.
  messageLabel = makeLabel(message, 16, engine::Size(380, 150), engine::TextHAlignment::CENTER, kShadow, 0);
  if (messageLabel) {
    messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
    messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    messageLabel->setPosition(w / 2, 242);
    panel->addChild(messageLabel, 5);
  }
  addArenaNoticeButton(ok);
  // Success depends on the menu alone, which addArenaNoticeButton has just tried to set.
  return panelMenu != nullptr;
}
