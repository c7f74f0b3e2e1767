// The merge question of the class page: ten cards of a grade become one of the next grade for a
// price in orbs that depends only on the grade (game::cardMergePrice). The dialog shows the price; the
// owner's answer merges (game::mergeCards).
#include <array>

#include "game/units/CardMerge.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace {
const engine::Size kShadow(2, -2);
const engine::Size kButtonShadow(1, -1);
}  // namespace

// The price comes straight from the merge rules, so the dialog holds no price table of its own and
// a change there shows here at once.
double PopupLayer::cardUpgradeCost(int32_t grade) { return game::cardMergePrice(grade); }

// The lambda holds the grade and both actions by reference, so it is valid only while this call
// runs and must not be stored for later.
PopupLayer* PopupLayer::showCardUpgradePop(int32_t grade, const ButtonAction& cancel, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initCardUpgradePop(grade, cancel, ok); });
}

// A failed init, frame, button or menu gives false. The message, picture, badges, price, caption
// and icon are optional: a missing one leaves a gap and the question can still be answered.
bool PopupLayer::initCardUpgradePop(int32_t grade, const ButtonAction& cancel, const ButtonAction& ok) {
  if (!init()) return false;
  // The grade and its price are stored before anything is drawn, because the price label below is
  // written from upgradeCost.
  selectedValue = grade;
  upgradeCost = cardUpgradeCost(grade);
  if (!buildFrame(PopupKind::CardUpgrade, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const float w = panel->getContentSize().width;
  messageLabel = makeLabel(dm.getLocalStringData(10100), 16, engine::Size(380, 120), engine::TextHAlignment::LEFT,
                           kShadow, 0);
  if (messageLabel) {
    messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
    // Anchored at its top middle, the 120 high text box hangs from y 374 down to 254.
    messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    messageLabel->setPosition(w / 2, 374);
    panel->addChild(messageLabel, 5);
  }
  if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("cardUpgradeImg.png")) {
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    panel->addChild(picture, 2);
  }
  // The grade given up stands on the left and the next one on the right: for grade 3 the badges
  // are 3 at x 100 and 4 at x 313.
  const std::array<std::pair<int32_t, float>, 2> badges = {{{grade, 100.f}, {grade + 1, 313.f}}};
  for (const auto& [badgeGrade, x] : badges) {
    const std::string name = Unit::getRankImageName(badgeGrade);
    // A grade without a badge name is passed over, and the other badge still appears.
    if (name.empty()) continue;
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(name)) {
      badge->setPosition(x, 197);
      panel->addChild(badge, 5);
    }
  }
  engine::MenuItemSprite* cancelButton =
      makeButton("btn_small_n.png", "btn_small_s.png", dm.getLocalStringData(text_id::kClose), cancel, kButtonShadow, 2);
  // The caption is left empty here, since the price, caption and orb icon are added to the button
  // as children below.
  engine::MenuItemSprite* okButton =
      makeButton("btn_normal_n.png", "btn_normal_s.png", std::string(), ok, kButtonShadow, 2);
  // Both buttons must exist before Menu::create, whose argument list is closed by nullptr.
  if (!cancelButton || !okButton) return false;
  const engine::Size size = okButton->getContentSize();
  if (engine::Label* price = makeLabel("-" + DataManager::convertNumber(upgradeCost), 26, engine::Size(),
                                       engine::TextHAlignment::RIGHT, kButtonShadow, 2)) {
    price->setTextColor(engine::Color4B(255, 100, 0, 255));
    // With the anchor at the right edge, the price ends at x 170 and a longer number grows to the
    // left.
    price->setAnchorPoint(engine::Vec2(1, 0));
    price->setPosition(170, 28);
    okButton->addChild(price, 6);
  }
  if (engine::Label* caption = makeLabel(dm.getLocalStringData(10099), 14, engine::Size(),
                                         engine::TextHAlignment::CENTER, kButtonShadow, 2)) {
    caption->setAnchorPoint(engine::Vec2(0.5f, 0));
    caption->setPosition(size.width / 2, 8);
    okButton->addChild(caption, 2);
  }
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("add_orbs.png")) {
    icon->setPosition(size.width / 2, size.height / 2);
    okButton->addChild(icon, 2);
  }
  cancelButton->setPosition(-99, 0);
  okButton->setPosition(79, 0);
  panelMenu = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(w / 2, 48);
  panel->addChild(panelMenu, 6);
  return true;
}
