// The two dialogs in front of a special battle: a weekday quest's mine or boss battle, and the piece
// events of the main screen. Neither is ever ready, so the back key leaves them up; they change no
// state, the owner's enter answer starts the battle.
#include <algorithm>

#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

const engine::Size kShadow(2, -2);
const engine::Color4B kTitleColour(0, 191, 255, 255);
const engine::Color3B kPieceColour(251, 209, 0);
const engine::Color3B kDisabledTint(100, 100, 100);
// Serves as the price of entry and as the cap of the number shown.
constexpr int32_t kPiecesNeeded = 20;
constexpr int kTextEnter = 10119;

// Kinds 0 to 3 pick their own icon. Any other number, such as -1 or 4, falls back to the first, so
// the result is never null and the index stays inside the table.
const char* kindIcon(int32_t kind) {
  static constexpr const char* kIcons[] = {"quest_normal.png", "quest_daily.png", "quest_mining.png", "quest_sub.png"};
  return kind >= 0 && kind <= 3 ? kIcons[kind] : kIcons[0];
}

// A class without a picture of its own gets the crystal, so here too the result is never null.
const char* targetPicture(int32_t unitClass) {
  switch (unitClass) {
    case 87:
      return "sub_redDragon.png";
    case 88:
      return "sub_earthDragon.png";
    case 89:
      return "sub_francia.png";
    case 90:
      return "sub_meteorDragon.png";
    case 93:
      return "sub_orbs.png";
    default:
      return "sub_crystal.png";
  }
}

// The piece events by battle type: the mining event (3) and the twin-dragon event (5).
struct PieceEvent {
  const char* icon;
  // The numbers title, description and pieceCaption are ids for getLocalStringData; icon and
  // picture are sprite frame names.
  int title;
  int description;
  const char* picture;
  int pieceCaption;
  bool mining;  // counts miningPieces, else subEventPieces
};
// The values are matched to the fields by position, so a field moved in PieceEvent must be moved
// in both constants.
constexpr PieceEvent kMiningEvent{"quest_mining.png", 10128, 10133, "sub_twinRes.png", 10131, true};
constexpr PieceEvent kSubEvent{"quest_sub.png", 10129, 10132, "sub_twinDragon.png", 10130, false};

}  // namespace

// The title is passed on by reference and, like the actions, must stay alive until the dialog is
// built.
PopupLayer* PopupLayer::showSubQuestEnterPop(int32_t questKind, const std::string& title, int32_t targetClass,
                                             const ButtonAction& cancel, const ButtonAction& enter) {
  return build([&](PopupLayer& p) { return p.initSubQuestEnterPop(questKind, title, targetClass, cancel, enter); });
}

PopupLayer* PopupLayer::showSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter) {
  return build([&](PopupLayer& p) { return p.initSubEventEnterPop(battleType, cancel, enter); });
}

// Both entry dialogs use this after buildFrame, as it adds to the panel. On false the icon may
// already be there; the callers then return false as well.
bool PopupLayer::addEntryHeading(const char* icon, const std::string& title) {
  engine::Sprite* iconSprite = engine::Sprite::createWithSpriteFrameName(icon);
  if (!iconSprite) return false;
  iconSprite->setPosition(56, 450);
  panel->addChild(iconSprite, 10);
  engine::Label* titleLabel = makeLabel(title, 28, engine::Size(), engine::TextHAlignment::LEFT, kShadow, 0);
  if (!titleLabel) return false;
  titleLabel->setTextColor(kTitleColour);
  // Anchored at the lower left, the title starts at x 94 beside the icon and grows to the right.
  titleLabel->setAnchorPoint(engine::Vec2(0, 0));
  titleLabel->setPosition(94, 430);
  panel->addChild(titleLabel, 10);
  return true;
}

// Both sprites are created before either is added, so a failure leaves the panel unchanged.
bool PopupLayer::addEntryPicture(const char* picture) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture);
  engine::Sprite* backing = engine::Sprite::createWithSpriteFrameName(kBlockerFrame);
  if (!sprite || !backing) return false;
  const engine::Vec2 at(panel->getContentSize().width / 2, 320);
  sprite->setPosition(at);
  panel->addChild(sprite, 5);
  // The plain block is stretched by a different factor in each direction to form a wide strip. It
  // is slightly see-through (200 of 255) and lies one level under the picture at the same point.
  backing->setScale(4.68f, 1.44f);
  backing->setOpacity(200);
  backing->setPosition(at);
  panel->addChild(backing, 4);
  return true;
}

bool PopupLayer::initSubQuestEnterPop(int32_t questKind, const std::string& title, int32_t targetClass,
                                      const ButtonAction& cancel, const ButtonAction& enter) {
  if (!init() || !buildFrame(PopupKind::SubQuestEntry, true)) return false;
  // The sheet is loaded before the pictures below are looked up by frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const DataManager& dm = *DataManager::getInstance();
  // The picture is tried only after the heading has worked, and either failure ends the dialog.
  if (!addEntryHeading(kindIcon(questKind), title) || !addEntryPicture(targetPicture(targetClass))) return false;
  // Kinds 2 and 3 have a text of their own; the other kinds come without a description.
  const std::string description = questKind == 2 ? dm.getLocalStringData(10088)
                                  : questKind == 3 ? dm.getLocalStringData(10087)
                                                   : std::string();
  messageLabel = makeLabel(description, 18, engine::Size(580, 120), engine::TextHAlignment::LEFT, kShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
  // The text hangs from its upper left corner, so the first line stays at y 226 however many
  // follow.
  messageLabel->setAnchorPoint(engine::Vec2(0, 1));
  messageLabel->setPosition(32, 226);
  panel->addChild(messageLabel, 2);
  engine::MenuItemSprite* cancelButton =
      makeButton("btn_small_n.png", "btn_small_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  engine::MenuItemSprite* enterButton =
      makeButton("btn_normal_n.png", "btn_normal_s.png", dm.getLocalStringData(kTextEnter), enter, kShadow, 0);
  // Both must exist before they are moved and handed to the menu, whose list is closed by nullptr.
  if (!cancelButton || !enterButton) return false;
  cancelButton->setPosition(-80, 0);
  enterButton->setPosition(100, 0);
  panelMenu = engine::Menu::create(cancelButton, enterButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(panel->getContentSize().width / 2, 54);
  panel->addChild(panelMenu, 3);
  return true;
}

// Shows one of the two piece events with the player's pieces, and lets the enter button be pressed
// only at the full count. It reads the counters and changes neither.
bool PopupLayer::initSubEventEnterPop(int32_t battleType, const ButtonAction& cancel, const ButtonAction& enter) {
  if (!init() || !buildFrame(PopupKind::SubEventEntry, true)) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/battleObject.plist");
  const DataManager& dm = *DataManager::getInstance();
  const UserData& user = *UserData::getInstance();
  // Only 3 selects the mining event. Every other number, not just 5, gets the twin-dragon event,
  // so the battle type must be right on entry.
  const PieceEvent& event = battleType == 3 ? kMiningEvent : kSubEvent;
  // The count is capped for display: 27 pieces show as 20/20 and 7 as 7/20. The cap also lets the
  // comparison further down work with a plain "not equal".
  const int32_t pieces = std::min(event.mining ? user.miningPieces : user.subEventPieces, kPiecesNeeded);

  if (!addEntryHeading(event.icon, dm.getLocalStringData(event.title)) || !addEntryPicture(event.picture)) return false;
  messageLabel = makeLabel(dm.getLocalStringData(event.description), 18, engine::Size(580, 150),
                           engine::TextHAlignment::LEFT, kShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setAnchorPoint(engine::Vec2(0, 1));
  messageLabel->setPosition(32, 236);
  panel->addChild(messageLabel, 2);

  engine::MenuItemSprite* cancelButton =
      makeButton("btn_normal_n.png", "btn_normal_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  // The enter button is put together by hand because it carries two captions, the piece count
  // above and the word for entering below.
  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  auto* selected = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
  if (!cancelButton || !normal || !selected) return false;
  engine::MenuItemSprite* enterButton = engine::MenuItemSprite::create(normal, selected, enter);
  if (!enterButton) return false;
  // The battle type travels with the button as its tag, where code holding the button can read it.
  // It is the number passed in, even when that fell back to the twin-dragon event.
  enterButton->setTag(battleType);
  // The captions are children of the button, so their places count from its lower left corner and
  // this is their common centre line.
  const float middle = enterButton->getContentSize().width / 2;
  const engine::Size softShadow(1, -1);
  engine::Label* pieceCaption =
      makeLabel(dm.getLocalStringData(event.pieceCaption) + formatName(" %d/%d", pieces, kPiecesNeeded), 18,
                engine::Size(), engine::TextHAlignment::CENTER, softShadow, 2);
  engine::Label* enterCaption =
      makeLabel(dm.getLocalStringData(kTextEnter), 14, engine::Size(), engine::TextHAlignment::CENTER, softShadow, 2);
  if (!pieceCaption || !enterCaption) return false;
  pieceCaption->setTextColor(engine::Color4B(kPieceColour.r, kPieceColour.g, kPieceColour.b, 255));
  pieceCaption->setAnchorPoint(engine::Vec2(0.5f, 0));
  pieceCaption->setPosition(middle, 32);
  enterButton->addChild(pieceCaption, 1);
  enterCaption->setAnchorPoint(engine::Vec2(0.5f, 0));
  enterCaption->setPosition(middle, 8);
  enterButton->addChild(enterCaption, 1);
  // Since the count is never above 20, this means too few pieces: 19 locks the button, 20 leaves
  // it open. The entering caption gets the grey tint through a call of its own.
  if (pieces != kPiecesNeeded) {
    enterButton->setEnabled(false);
    enterButton->setColor(kDisabledTint);
    enterCaption->setColor(kDisabledTint);
  }
  // The buttons stand 120 points to each side of the menu's position, which is the middle of the
  // panel.
  cancelButton->setPosition(-120, 0);
  enterButton->setPosition(120, 0);
  panelMenu = engine::Menu::create(cancelButton, enterButton, nullptr);
  if (!panelMenu) return false;
  panelMenu->setPosition(panel->getContentSize().width / 2, 54);
  panel->addChild(panelMenu, 3);
  return true;
}
