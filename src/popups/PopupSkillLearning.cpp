// The skill learning dialog: the skill's name and description, a grey note and two price buttons,
// crystals on the left and orbs on the right. Its blocker is the cancel; it never sets isReady, so
// the back key leaves it up.
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace {

const engine::Size kSharp(2, -2);
const engine::Size kSoft(1, -1);
// Entries of the local string table: the grey note and the caption of the crystal button. The orb
// button's caption is text_id::kLearn.
constexpr int kTextNote = 10006;
constexpr int kTextByCrystals = 10065;

}  // namespace

PopupLayer* PopupLayer::showLearnSkillPop(int32_t skillId, const ButtonAction& byCrystals, const ButtonAction& byOrbs,
                                          const ButtonAction& cancel) {
  // The lambda borrows the arguments by reference, so it must not be kept beyond this call.
  return build([&](PopupLayer& p) { return p.initLearnSkillPop(skillId, byCrystals, byOrbs, cancel); });
}

bool PopupLayer::initLearnSkillPop(int32_t skillId, const ButtonAction& byCrystals, const ButtonAction& byOrbs,
                                   const ButtonAction& cancel) {
  if (!init()) return false;
  selectedValue = skillId;
  // The cancel action goes to the frame, because the menu built below holds only the two price
  // buttons.
  if (!buildFrame(PopupKind::SkillLearning, true, cancel) || !panel) return false;
  const float w = panel->getContentSize().width;
  const DataManager& dm = *DataManager::getInstance();
  const SkillInfo skill(skillId);

  if (engine::Label* name = makeLabel(Unit::getSkillName(skill.skillId), 24, engine::Size(),
                                      engine::TextHAlignment::CENTER, kSharp, 0)) {
    name->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Anchored at its bottom, so the name grows upwards from 346, 2 above the top of the
    // explanation at 344.
    name->setPosition(w / 2, 346);
    name->setTextColor(engine::Color4B(255, 234, 0, 255));
    panel->addChild(name, 2);
  }
  // Both blocks hang from their top edge in areas 120 high: the explanation covers 344 down to
  // 224, the note 204 down to 84. That leaves 20 between them, which a new y or area height has to
  // respect.
  const struct {
    std::string text;
    float size;
    float y;
    engine::Color4B colour;
  } blocks[] = {{Unit::getSkillExplain(skill.skillId), 16, 344, engine::Color4B(255, 255, 255, 255)},
                {dm.getLocalStringData(kTextNote), 14, 204, engine::Color4B(150, 150, 150, 255)}};
  for (const auto& block : blocks) {
    engine::Label* label = makeLabel(block.text, block.size, engine::Size(380, 120), engine::TextHAlignment::LEFT, kSharp, 0);
    // A text that cannot be made is left out; the dialog still opens.
    if (!label) continue;
    label->setVerticalAlignment(engine::TextVAlignment::TOP);
    label->setAnchorPoint(engine::Vec2(0.5f, 1));
    label->setPosition(w / 2, block.y);
    label->setTextColor(block.colour);
    panel->addChild(label, 2);
  }

  // One row a button. action points at the caller's object, so the table must not outlive this
  // call. x is measured from the menu at the panel's middle, so -99 and 99 stand equally far from
  // it. The orb price at depth 6 lies over the icon at depth 2, while the crystal price shares the
  // icon's depth.
  const struct {
    const ButtonAction* action;
    int price;
    engine::Color3B colour;
    int caption;
    const char* icon;
    float x;
    int priceDepth;
  } prices[] = {{&byCrystals, skill.crystalPrice, engine::Color3B(0, 191, 255), kTextByCrystals, "add_crystal.png", -99, 2},
                {&byOrbs, skill.orbPrice, engine::Color3B(255, 100, 0), text_id::kLearn, "add_orbs.png", 99, 6}};
  std::vector<engine::MenuItem*> buttons;
  for (const auto& price : prices) {
    auto* normal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
    auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
    auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
    // A missing picture drops this button alone; the other keeps its own x.
    if (!normal || !pressed || !disabled) continue;
    auto* button = engine::MenuItemSprite::create(normal, pressed, disabled, *price.action);
    if (!button) continue;
    button->setPosition(price.x, 0);
    const engine::Size size = button->getContentSize();
    if (engine::Label* amount = makeLabel("-" + DataManager::convertNumber(price.price), 26, engine::Size(),
                                          engine::TextHAlignment::RIGHT, kSoft, 2)) {
      // Anchored at its right edge, so a longer price grows to the left from 170.
      amount->setAnchorPoint(engine::Vec2(1, 0));
      amount->setPosition(170, 28);
      amount->setTextColor(engine::Color4B(price.colour.r, price.colour.g, price.colour.b, 255));
      amount->setName("price");
      button->addChild(amount, price.priceDepth);
    }
    if (engine::Label* caption = makeLabel(dm.getLocalStringData(price.caption), 14, engine::Size(),
                                           engine::TextHAlignment::CENTER, kSoft, 2)) {
      caption->setAnchorPoint(engine::Vec2(0.5f, 0));
      caption->setPosition(size.width / 2, 8);
      button->addChild(caption, 2);
    }
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(price.icon)) {
      icon->setPosition(size.width / 2, size.height / 2);
      button->addChild(icon, 2);
    }
    buttons.push_back(button);
  }
  panelMenu = engine::Menu::createWithArray(buttons);
  // Without a menu the dialog still opens, with the frame's cancel as its one answer.
  if (panelMenu) {
    panelMenu->setPosition(w / 2, 48);
    panel->addChild(panelMenu, 6);
  }
  return true;
}
