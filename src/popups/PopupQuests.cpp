// The two quest dialogs: one quest explained, and the quests a day change added. Both copy the
// texts they show while they are built and keep no pointer to a quest, so a day change that renews
// the quests under an open dialog leaves it intact. Neither is ever ready: only its button ends it.
#include <algorithm>
#include <cstdio>

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/quests/QuestInfo.h"
#include "popups/PopupLayer.h"

namespace {

const engine::Size kSharpShadow(2, -2);
const engine::Color3B kTitleColour(0, 191, 255);
const engine::Color3B kNoteColour(251, 209, 0);
constexpr int kTextNewQuestsNote = 10086;
constexpr int kKindDaily = 1;
constexpr float kFirstRowY = 276;
constexpr float kRowStep = 52;
// Four rows take y 276, 224, 172 and 120. A fifth would stand at 68, close to the button menu at
// 48.
constexpr size_t kShownRows = 4;

const char* kindIcon(int32_t kind) {
  static constexpr const char* kIcons[] = {"quest_normal.png", "quest_daily.png", "quest_mining.png", "quest_sub.png"};
  // Clamping keeps a kind outside the table from reading past its ends: -1 shows the icon of kind
  // 0, and 7 that of kind 3.
  return kIcons[std::clamp(kind, 0, 3)];
}

}  // namespace

PopupLayer* PopupLayer::showQuestInfoPop(const QuestInfo* quest, const ButtonAction& close) {
  return build([&](PopupLayer& p) { return p.initQuestInfoPop(quest, close); });
}

// The list is taken by value, but only the pointers are copied. The quests themselves must stay
// alive until build has returned.
PopupLayer* PopupLayer::showAddQuestListPop(std::vector<QuestInfo*> quests, const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initAddQuestListPop(quests, ok); });
}

// The close or OK button of both dialogs: a 22-point caption raised 4 points, alone in a menu at
// (W / 2, 48) of the panel.
static bool addQuestDialogButton(PopupLayer& dialog, int captionText, const PopupLayer::ButtonAction& action) {
  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
  // The disabled state uses the normal picture, but needs a sprite of its own, because a node can
  // have only one parent.
  auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  if (!normal || !pressed || !disabled) return false;
  auto* button = engine::MenuItemSprite::create(normal, pressed, disabled, action);
  if (!button) return false;
  engine::Label* caption = engine::Label::createWithTTF(DataManager::getInstance()->getLocalStringData(captionText),
                                                        PopupLayer::kFont, 22);
  if (!caption) return false;
  caption->enableShadow(engine::Color4B::BLACK, engine::Size(1, -1), 2);
  const engine::Size size = button->getContentSize();
  caption->setPosition(size.width / 2, size.height / 2 + 4);
  button->addChild(caption, 2);
  // The menu is kept in the dialog's panelMenu as well as added to the panel, so buildFrame must
  // have made the panel before this helper is called.
  dialog.panelMenu = engine::Menu::create(button, nullptr);
  if (!dialog.panelMenu) return false;
  dialog.panelMenu->setPosition(dialog.panel->getContentSize().width / 2, 48);
  dialog.panel->addChild(dialog.panelMenu, 6);
  return true;
}

bool PopupLayer::initQuestInfoPop(const QuestInfo* quest, const ButtonAction& close) {
  // The null test comes first, so no frame is built for a missing quest. The quest is read only
  // while this function runs.
  if (!quest || !init() || !buildFrame(PopupKind::QuestInfo, true)) return false;
  const engine::Size size = panel->getContentSize();
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kindIcon(quest->questKind));
  if (!icon) return false;
  icon->setPosition(30, size.height - 40);
  panel->addChild(icon, 10);

  std::string title = quest->titleText;
  // A daily quest shows its bare title. Other kinds put the level in front: level 12 gives "Lv 12.
  // " followed by the title.
  if (quest->questKind != kKindDaily) {
    char line[512];
    // snprintf writes at most 511 bytes and the closing zero, so a very long title is cut short on
    // this path. The daily title does not pass through the buffer and keeps its full length.
    std::snprintf(line, sizeof line, "Lv %d. %s", quest->questLevel, quest->titleText.c_str());
    title = line;
  }
  engine::Label* titleLabel = makeLabel(title, 18, engine::Size(), engine::TextHAlignment::CENTER, kSharpShadow, 0);
  if (!titleLabel) return false;
  titleLabel->setColor(kTitleColour);
  titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
  titleLabel->setPosition(size.width / 2, 336);
  panel->addChild(titleLabel, 12);

  messageLabel = makeLabel(quest->descriptionText, 15, engine::Size(380, 220), engine::TextHAlignment::LEFT, kSharpShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
  // Anchored at its top edge, the description starts at y 316 whatever its length and grows
  // downwards, below the title whose lower edge is at 336.
  messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
  messageLabel->setPosition(size.width / 2, 316);
  panel->addChild(messageLabel, 12);

  engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName(kBlockerFrame);
  if (!divider) return false;
  // The blocker picture is stretched to three times its width and flattened to 0.39 of its height,
  // which makes a strip. At depth 1 it lies behind the title at depth 12.
  divider->setScale(3.0f, 0.39f);
  divider->setPosition(size.width / 2, 352);
  panel->addChild(divider, 1);
  return addQuestDialogButton(*this, text_id::kClose, close);
}

// An empty list is no failure: the dialog then shows just the note and the OK button. Only a
// picture, label or frame that can't be made returns false.
bool PopupLayer::initAddQuestListPop(const std::vector<QuestInfo*>& quests, const ButtonAction& ok) {
  if (!init() || !buildFrame(PopupKind::NewQuests, true)) return false;
  const engine::Size size = panel->getContentSize();
  size_t row = 0;
  for (const QuestInfo* quest : quests) {
    // The limit counts rows drawn, not entries read, and a null entry uses up no row. For A, null,
    // B, C, D, E the rows are A, B, C and D, with no gap, and E is left out.
    if (row == kShownRows) break;
    if (!quest) continue;
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kindIcon(quest->questKind));
    engine::Label* title =
        makeLabel(quest->titleText, 20, engine::Size(), engine::TextHAlignment::LEFT, kSharpShadow, 0);
    // Tested together before either is added, so a row is never left with an icon and no title.
    if (!icon || !title) return false;
    icon->setScale(0.5f);
    icon->setPosition(40, y);
    panel->addChild(icon, 10);
    title->setColor(kTitleColour);
    title->setAnchorPoint(engine::Vec2(0, 0));
    // The icon is placed by its centre and the title by its lower left corner, hence the 15 less:
    // in row 0 the icon is centred at 276 and the title's lower edge is at 261.
    title->setPosition(65, y - 15);
    panel->addChild(title, 12);
    ++row;
  }
  messageLabel = makeLabel(DataManager::getInstance()->getLocalStringData(kTextNewQuestsNote), 16,
                           engine::Size(370, 120), engine::TextHAlignment::LEFT, kSharpShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
  messageLabel->setColor(kNoteColour);
  messageLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
  // The note hangs from y 372 and its area reaches down to 252, past the first row at 276. Top
  // alignment keeps a short note above the rows, while a longer text would run into them.
  messageLabel->setPosition(size.width / 2, 372);
  panel->addChild(messageLabel, 12);
  return addQuestDialogButton(*this, text_id::kOk, ok);
}
