// The item information box: its build once, and filling it from an item.
#include "menus/ItemInfoLayer.h"

#include <string>
#include <vector>

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "model/data/DataManager.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"

namespace {

using engine::Vec2;

// The hit point mark is the face cards'.
constexpr const char* kFaceSheet = "ui/unitFace.plist";
// A StatEntry's icon number indexes this table, so the order is fixed: 0 to 3 attack by weapon
// kind, 4 to 7 the four defences, 8 critical, 9 hit points, 10 speed, 11 passive. All kStatIcons
// places need a name, because a missing one would be a null pointer passed on as a string.
constexpr const char* kStatIconFrames[ItemInfoLayer::kStatIcons] = {
    "weaponType_sword.png", "weaponType_staff.png", "weaponType_bow.png",    "weaponType_bomb.png",
    "weaponType_def.png",   "weaponType_m_def.png", "weaponType_b_def.png", "weaponType_c_def.png",
    "weaponType_cri.png",   "weaponType_hp.png",    "weaponType_speed.png", "weaponType_passive.png"};
// The lines are 38 apart, the same step updateItemInfo uses for the icons, so each icon stays
// beside its text.
constexpr float kLineY[ItemInfoLayer::kStatLines] = {122, 84, 46};
const engine::Color3B kStatColour(255, 222, 0);
const engine::Color3B kPriceColour(255, 100, 0);
const engine::Color3B kWornColour(36, 255, 0);
constexpr int kWornText = 10073;
constexpr int kGradeSuffixText = 23011;
constexpr int kFirstPartText = 23013;  // head, body, weapon, then 23016 for any other part
constexpr int kKindText = 23017;       // + equipKind for weapon kinds 1 to 10
constexpr int kAttackText = 20002;     // 20002 to 20005 by the attack icon
constexpr int kFirstDefenceText = 20006;
constexpr int kCriticalText = 20010;
constexpr int kHpText = 20011;
constexpr int kSpeedText = 20012;
constexpr int kHpIcon = 9;

// One line of the box: `icon` indexes both kStatIconFrames and statIcons and must stay below
// kStatIcons; `text` is already translated and formatted.
struct StatEntry {
  int icon;
  std::string text;
};

// 0 sword for any other kind, 1 staff, 2 bow, 3 bomb.
int attackIcon(int kind) {
  if (kind == 2) return 1;
  if (kind == 3 || kind == 4) return 2;
  if (kind == 5 || kind == 6) return 3;
  return 0;
}

// Part 1 gives 23013 and part 3 gives 23015; part 0, part 4 or a negative one gives 23016.
std::string partText(int part) { return rows::text(part >= 1 && part <= 3 ? kFirstPartText + part - 1 : kFirstPartText + 3); }

// Kind 1 gives text 23018 and kind 10 gives 23027. Kinds 11 to 29 have no text, and the rest (0,
// negative, 30 and up) share 23017 itself.
std::string kindText(int kind) {
  if (kind >= 1 && kind <= 10) return rows::text(kKindText + kind);
  if (kind > 10 && kind < 30) return "";
  return rows::text(kKindText);
}

// The order here is also the priority: the box shows the first three entries, so a stat added
// earlier can push a later one out.
std::vector<StatEntry> statEntries(const Item& item) {
  std::vector<StatEntry> entries;
  auto add = [&entries](int icon, int caption, int value) {
    // Zero and negative values make no entry, so an entry's index is its line in the box, not a
    // fixed stat.
    if (value > 0) entries.push_back({icon, rows::text(caption) + DataManager::convertNumber(value)});
  };
  // One number picks both icon and caption: a bow of kind 3 gives 2, hence weaponType_bow.png and
  // text 20004.
  const int attack = attackIcon(item.equipKind);
  add(attack, kAttackText + attack, item.attack);
  for (int i = 0; i < 4; ++i) add(4 + i, kFirstDefenceText + i, item.defence[static_cast<size_t>(i)]);
  add(8, kCriticalText, item.critical);
  add(kHpIcon, kHpText, item.hp);
  add(10, kSpeedText, item.speed);
  if (item.passiveId > 0) entries.push_back({11, Unit::getPassiveName(item.passiveId)});
  return entries;
}

// Anchored at the lower left corner, so the positions in init are corners, not centres. Null when
// the label could not be made, which the callers test.
engine::Label* boxLabel(const std::string& text, float size, const engine::Color3B& colour) {
  engine::Label* label = rows::label(text, rows::kTextFont, size, colour, true);
  if (label) label->setAnchorPoint(Vec2(0, 0));
  return label;
}

}  // namespace

ItemInfoLayer::~ItemInfoLayer() { removeAllChildren(); }

bool ItemInfoLayer::init() {
  if (!Layer::init()) return false;
  // Both sheets must be loaded before the first rows::sprite call, which finds its frame by name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFaceSheet);
  boxBackground = rows::sprite("itemInfoBG.png");
  // Without the background the layer still counts as built. The other pointers then stay null,
  // which is why updateItemInfo tests each one before use.
  if (!boxBackground) return true;
  boxBackground->setOpacity(220);
  addChild(boxBackground, 1);
  for (int i = 0; i < kStatIcons; ++i) {
    engine::Sprite* icon = rows::sprite(kStatIconFrames[i]);
    statIcons[static_cast<size_t>(i)] = icon;
    // A missing frame leaves null at its own index, so the later icons keep their numbers.
    if (!icon) continue;
    icon->setAnchorPoint(Vec2(0, 0));
    // Icons get their place only when an item needs them, so they stay hidden until then.
    icon->setVisible(false);
    boxBackground->addChild(icon, 2);
  }
  itemNameLabel = boxLabel("Item Name", 22, engine::Color3B::WHITE);
  if (itemNameLabel) {
    itemNameLabel->setPosition(12, 246);
    boxBackground->addChild(itemNameLabel, 2);
  }
  itemInfoLabel = boxLabel("Item Grade\nPart Type\nWeapon Type", 16, engine::Color3B::WHITE);
  if (itemInfoLabel) {
    itemInfoLabel->setDimensions(276, 114);
    itemInfoLabel->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Replaces the lower left anchor from boxLabel: the text hangs down from y 247, just under the
    // name, whose lower edge is at 246.
    itemInfoLabel->setAnchorPoint(Vec2(0, 1));
    itemInfoLabel->setPosition(12, 247);
    boxBackground->addChild(itemInfoLabel, 2);
  }
  for (int j = 0; j < kStatLines; ++j) {
    engine::Label* line = boxLabel("", 16, kStatColour);
    statLines[static_cast<size_t>(j)] = line;
    if (!line) continue;
    line->setPosition(50, kLineY[j]);
    boxBackground->addChild(line, 2);
  }
  itemPriceLabel = boxLabel("999.99K", 20, kPriceColour);
  if (itemPriceLabel) {
    itemPriceLabel->setPosition(50, 3);
    boxBackground->addChild(itemPriceLabel, 2);
  }
  wornCaption = boxLabel(rows::text(kWornText), 12, kWornColour);
  if (wornCaption) {
    // Measured from the background's own height, so the caption follows the top edge if the
    // picture changes size.
    wornCaption->setPosition(4, boxBackground->getContentSize().height - 2);
    wornCaption->setVisible(false);
    boxBackground->addChild(wornCaption, 2);
  }
  return true;
}

void ItemInfoLayer::updateItemInfo(Item* item, Vec2 position) {
  setPosition(position);
  if (!item) return;
  // Lines and icons are cleared before filling because the new item may have fewer entries: after
  // an item with three, one with a single entry would otherwise keep two old lines.
  for (engine::Label* line : statLines) {
    if (line) line->setString("");
  }
  for (engine::Sprite* icon : statIcons) {
    if (icon) icon->setVisible(false);
  }
  shownItem = item;
  // Three lines of text; a weapon kind without a text leaves the third one empty.
  const std::string info = Item::getGradeNameByItemGrade(item->grade) + rows::text(kGradeSuffixText) + "\n" +
                           partText(item->part) + "\n" + kindText(item->equipKind) + "\n";
  const engine::Color3B colour = Item::getColorByItemGrade(item->grade);
  // Called before itemName is read below, so that the label shows the name as this call leaves it.
  item->genItemNameProcess();
  if (itemNameLabel) {
    itemNameLabel->setColor(colour);
    itemNameLabel->setString(item->itemName);
  }
  if (itemInfoLabel) {
    itemInfoLabel->setColor(colour);
    itemInfoLabel->setString(info);
  }
  // The box has room for three lines; further entries (a body's fourth defence, say) are not shown.
  const std::vector<StatEntry> entries = statEntries(*item);
  for (size_t j = 0; j < entries.size() && j < kStatLines; ++j) {
    if (engine::Sprite* icon = statIcons[static_cast<size_t>(entries[j].icon)]) {
      // Gives 116, 78 and 40 for the three lines, each 6 below its text line.
      icon->setPosition(4, 116 - 38 * static_cast<float>(j));
      icon->setVisible(true);
    }
    if (statLines[j]) statLines[j]->setString(entries[j].text);
  }
  if (itemPriceLabel) itemPriceLabel->setString(DataManager::convertNumber(item->itemPrice()));
}
