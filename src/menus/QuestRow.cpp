// The quest row of the quests tab: the quest's kind, title, description, progress and reward, the
// claim button and the information button.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/util/Utf.h"
#include "game/shop/QuestClaim.h"
#include "menus/RowParts.h"
#include "menus/TabListScreen.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/quests/QuestInfo.h"
#include "popups/PopupLayer.h"
#include "popups/ScrollMenu.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kKindNormal = 0;
constexpr int kKindDaily = 1;
constexpr int kRewardEther = 9;
constexpr int kRewardTowerHp = 10;
constexpr int kRewardMineEntry = 101;
constexpr int kRewardBossEntry = 102;
// Kind index 0 to 3 is added, giving texts 12001 to 12004.
constexpr int kTextKindFirst = 12001;
constexpr int kTextTaken = 10097;
constexpr int kTextEntry = 10205;
constexpr int kTextClaim = 10120;
constexpr int kTextRewarded = 10084;
constexpr float kGaugeStep = 0.5f;
constexpr size_t kDescriptionKeep = 94;
const Color3B kClaimNotice(0, 191, 255);
// This table and kKindIcons are both indexed by kindIndex, so each needs an entry for 0 to 3.
const Color3B kKindColours[] = {Color3B::WHITE, Color3B(127, 220, 235), Color3B(225, 99, 118), Color3B(164, 98, 226)};
constexpr const char* kKindIcons[] = {"quest_normal.png", "quest_daily.png", "quest_mining.png", "quest_sub.png"};

// Clamped so that an unknown kind cannot read past the tables: -1 counts as 0 and 7 as 3.
int kindIndex(const QuestInfo& quest) { return std::clamp(quest.questKind, 0, 3); }
bool isEntryReward(int32_t kind) { return kind == kRewardMineEntry || kind == kRewardBossEntry; }

std::string levelTitle(int level, const std::string& title) {
  char text[512];
  // A title too long for the buffer is cut to fit and still ends in a null.
  std::snprintf(text, sizeof text, "Lv %d. %s", level, title.c_str());
  return text;
}

// The reward as the claim button shows it.
std::string rewardCaption(const QuestInfo& quest) {
  // Kinds 0 to 2 carry a plus sign, ether and tower hit points the bare number, and the two entry
  // rewards a text, as their amount is not a sum to be paid out. An unknown kind leaves the
  // caption empty.
  switch (quest.rewardKind) {
    case 0:
    case 1:
    case 2:
      return "+" + DataManager::convertNumber(quest.rewardAmount);
    case kRewardEther:
    case kRewardTowerHp:
      return DataManager::convertNumber(quest.rewardAmount);
    case kRewardMineEntry:
    case kRewardBossEntry:
      return rows::text(kTextEntry);
    default:
      return "";
  }
}

// The progress line: goal text and progress while the quest counts, text 10097 once a daily quest
// (or, on a refresh, a weekday quest) was taken, else nothing.
std::string progressLine(const QuestInfo& quest, bool weekdayTaken) {
  if (quest.questKind == kKindNormal || (quest.questKind == kKindDaily && quest.questLevel <= 1)) {
    return quest.goalText + " " + DataManager::convertNumber(quest.questProgress) + "/" +
           DataManager::convertNumber(quest.goalValue);
  }
  // A daily quest that gets here has level 2 or more. Weekday quests show the text only when the
  // caller passes `weekdayTaken`, which updateQuestInfo does and changeQuestLocalString does not.
  if (quest.questKind == kKindDaily || (weekdayTaken && quest.questLevel >= 2)) return rows::text(kTextTaken);
  return "";
}

// The description, cut to 94 UTF-16 units and "..." once it is 95 units or longer. The cut never
// splits a surrogate pair.
std::string shortDescription(const std::string& description) {
  const std::u16string units = engine::utf::toUtf16(description);
  if (units.size() < TapMenuObj::kDescriptionCut) return description;
  return engine::utf::toUtf8(engine::utf::cutToUnits(units, kDescriptionKeep)) + "...";
}

// The title line: the level first for normal quests, and for weekday quests the level of their mine
// or boss.
std::string questRowTitle(const QuestInfo& quest, const UserData& userData) {
  if (quest.questKind == kKindNormal) return levelTitle(quest.questLevel, quest.titleText);
  if (quest.questKind == kKindDaily) return quest.titleText;
  // For a weekday quest rewardAmount is no amount: it selects the mine or boss whose level is
  // looked up, and rewardProcess hands the same number to the entry dialog.
  return levelTitle(userData.getSubBossLevel(static_cast<int>(quest.rewardAmount)), quest.titleText);
}

}  // namespace

// Builds the row's parts for one quest and then has changeQuestLocalString fill the texts. Nothing
// built earlier is removed, so a second call on the same row would add a second set of parts.
// Without a quest or a bar it changes nothing.
void TapMenuObj::addQuestInfo(QuestInfo* quest) {
  if (!quest || !rowBar) return;
  rowQuest = quest;
  // Weekday quests are those that pay no reward themselves; their button opens an entry dialog
  // instead.
  const bool weekday = !game::paysQuestReward(*quest);
  // A quest that reached its goal while no list showed it is claimable at once.
  if ((!weekday && quest->goalValue <= quest->questProgress) || (weekday && quest->questLevel < 2)) {
    quest->isComplete = true;
    // Progress beyond the goal is cut back, so 13 of 10 reads 10/10.
    if (!weekday) quest->questProgress = quest->goalValue;
    if (scene) scene->updateAlarmIcon(2, 1);
  }
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  const engine::Size bar = rowBar->getContentSize();
  const int kind = kindIndex(*quest);
  const Color3B kindColour = kKindColours[kind];

  if (engine::Sprite* icon = rows::sprite(kKindIcons[kind])) {
    icon->setPosition(110, 48);
    rowBar->addChild(icon, 6);
    // Shows the text for the quest's kind, not a level. It hangs on the icon, so without the icon
    // there is no label and the field is not set here.
    levelLabel = rows::label("", rows::kTextFont, 12, Color3B::WHITE);
    if (levelLabel) {
      levelLabel->setAnchorPoint(Vec2(0.5f, 0.4f));
      levelLabel->setPosition(icon->getContentSize().width / 2, 4);
      icon->addChild(levelLabel, 4);
    }
  }
  statBar = rows::sprite("questLine.png");
  if (statBar) {
    statBar->setScaleX(11);
    statBar->setOpacity(120);
    statBar->setColor(kindColour);
    statBar->setPosition(bar.width / 2, 108);
    rowBar->addChild(statBar, 1);
  }
  // Passes null through, so a label that could not be made leaves its field null and later updates
  // skip it.
  const auto addLabel = [this](engine::Label* label, Vec2 anchor, Vec2 at, int z) {
    if (!label) return label;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    rowBar->addChild(label, z);
    return label;
  };
  // In a quest row hpLabel carries the progress line, nameLabel the title and expLabel the
  // description.
  hpLabel = addLabel(rows::label("", rows::kTextFont, 14, Color3B(251, 209, 0)), Vec2(0, 0), Vec2(150, 6), 4);
  nameLabel = addLabel(rows::label("", rows::kTextFont, 16, kindColour), Vec2(0, 0), Vec2(78, 96), 5);
  expLabel = rows::label("", rows::kTextFont, 14, Color3B(200, 200, 200));
  if (expLabel) {
    // The fixed box wraps the description at 350 wide; with the anchor at its top left corner the
    // text starts at y 94 and runs downwards.
    expLabel->setDimensions(350, 64);
    addLabel(expLabel, Vec2(0, 1), Vec2(150, 94), 4);
  }

  sideButton = rows::button("btn_blankQuestInfo.png", "btn_blankQuestInfo.png", "");
  if (sideButton) {
    // The callbacks of both buttons hold the row itself, so the row must live as long as they can
    // be pressed.
    sideButton->setCallback([this](engine::Ref* s) { infoCallback(s); });
    sideButton->setAnchorPoint(Vec2(0, 0));
    sideButton->setPosition(-315, -38);
  }
  mainButton = rows::button("btn_normal_n.png", "btn_normal_s.png", "btn_normal_n.png");
  if (mainButton) {
    mainButton->setCallback([this](engine::Ref* s) { rewardCallback(s); });
    mainButton->setPosition(216, 0);
    const engine::Size size = mainButton->getContentSize();
    static constexpr const char* kRewardIcons[] = {"add_funds.png", "add_orbs.png", "add_crystal.png"};
    // Only kinds 0 to 2 may index the table. Entry rewards and unknown kinds get the accept
    // picture.
    const char* iconFrame = quest->rewardKind >= 0 && quest->rewardKind <= 2 ? kRewardIcons[quest->rewardKind]
                            : quest->rewardKind == kRewardEther           ? "add_ether.png"
                            : quest->rewardKind == kRewardTowerHp         ? "add_towerHP.png"
                                                                          : "add_accept.png";
    mainIcon = rows::sprite(iconFrame);
    if (mainIcon) {
      mainIcon->setPosition(size.width / 2, size.height / 2);
      mainButton->addChild(mainIcon, 2);
    }
    costLabel = rows::label(rewardCaption(*quest), rows::kTextFont, 26, quest->textColor);
    if (costLabel) {
      // Anchored on the right, so a longer amount grows to the left and its end stays at x 170.
      costLabel->setAnchorPoint(Vec2(1, 0));
      costLabel->setPosition(170, 28);
      mainButton->addChild(costLabel, 3);
    }
    mainCaption = rows::label("", rows::kTextFont, 14, Color3B::WHITE);
    if (mainCaption) {
      mainCaption->setAnchorPoint(Vec2(0.5f, 0));
      mainCaption->setPosition(size.width / 2, 8);
      mainButton->addChild(mainCaption, 3);
    }
  }
  rowMenu = ScrollMenu::create(mainButton, sideButton, nullptr);
  if (rowMenu) {
    // The button positions set above count from this point, which is why the information button
    // has negative ones.
    rowMenu->setPosition(bar.width / 2, 48);
    rowBar->addChild(rowMenu, 6);
  }
  // Only paying quests have progress to draw; updateQuestInfo moves the gauge for the same quests.
  if (!weekday) addGaugeBar(rowBar);
  // A weekday quest is open until it is taken.
  if (weekday) quest->isComplete = quest->questLevel < 2;
  // Must come last, since it writes into the labels made above, several of which are still empty.
  changeQuestLocalString();
}

// Writes the row's texts again from the quest and the text table without rebuilding any part, so
// it can be repeated at will.
void TapMenuObj::changeQuestLocalString() {
  QuestInfo* quest = rowQuest;
  if (!quest) return;
  if (levelLabel) levelLabel->setString(rows::text(kTextKindFirst + kindIndex(*quest)));
  if (hpLabel) hpLabel->setString(progressLine(*quest, false));
  if (nameLabel && scene && scene->playerState()) nameLabel->setString(questRowTitle(*quest, *scene->playerState()));
  if (expLabel) expLabel->setString(shortDescription(quest->descriptionText));
  if (isEntryReward(quest->rewardKind)) {
    // The entry text takes the place of an amount, and the small caption is emptied so that the
    // button does not also offer a claim.
    if (costLabel) costLabel->setString(rows::text(kTextEntry));
    if (mainCaption) mainCaption->setString("");
  } else if (mainCaption) {
    mainCaption->setString(rows::text(kTextClaim));
  }
}

// Brings the row up to date with its quest. The gauge and the button's look follow on every call,
// since the gauge moves in small steps; the texts are rebuilt only after a change.
void TapMenuObj::updateQuestInfo() {
  QuestInfo* quest = rowQuest;
  if (!quest) return;
  if (game::paysQuestReward(*quest)) {
    // A goal of 0 counts as an empty gauge, which avoids dividing by zero.
    const float share = quest->goalValue > 0 ? static_cast<float>(quest->questProgress / quest->goalValue) : 0.f;
    const float target = std::min(kFullGauge, kFullGauge * share);
    // The gauge climbs by at most 0.5 a call but drops at once. From 1 to a target of 3.2 it shows
    // 1.5, 2, 2.5, 3 and then 3.2, as the last gap is within one step.
    if (target < gaugeShown || target - gaugeShown <= kGaugeStep) {
      gaugeShown = target;
    } else {
      gaugeShown += kGaugeStep;
    }
    if (gauge) gauge->setScaleX(gaugeShown);
    // The content width does not include the scale, so it is multiplied here to put the tip at the
    // visible end of the gauge.
    if (gauge && gaugeTip) gaugeTip->setPosition(gauge->getContentSize().width * gaugeShown, 5);
  }
  if (quest->isChanged) {
    if (costLabel) costLabel->setString(rewardCaption(*quest));
    // Only normal quests have their own level in the title, so only theirs is rewritten here.
    if (nameLabel && quest->questKind == kKindNormal) nameLabel->setString(levelTitle(quest->questLevel, quest->titleText));
    if (hpLabel) hpLabel->setString(progressLine(*quest, true));
    // Cleared once the texts are written, so the next calls skip this work until the quest changes
    // again.
    quest->isChanged = false;
  }
  // Outside the test above, so the button follows isComplete even when no change was flagged. An
  // incomplete quest's button is disabled, not just dimmed.
  rows::setActionLook(mainButton, mainIcon, mainCaption, quest->isComplete);
  if (costLabel) costLabel->setColor(quest->isComplete ? quest->textColor : quest->outlineColor);
}

void TapMenuObj::rewardCallback(engine::Ref*) {
  // The lock is tested here and not in rewardProcess, so code that calls rewardProcess directly is
  // not held back by it.
  if (!ownerList || ownerList->inputLocked) return;
  rewardProcess();
}

// Takes one of two ways: a weekday quest opens its entry dialog and pays nothing, any other quest
// is claimed at once.
void TapMenuObj::rewardProcess() {
  QuestInfo* quest = rowQuest;
  if (!quest || !scene) return;
  if (!game::paysQuestReward(*quest)) {
    // Done before the dialog opens, because its callbacks pass on only the sender and not which
    // quest was meant.
    scene->selectQuest(quest);
    scene->removePop();
    // The callbacks hold the screen, not this row, so they still work if the row is gone while the
    // dialog is open.
    scene->showMainPopup(PopupLayer::showSubQuestEnterPop(
        quest->questKind, quest->titleText, static_cast<int32_t>(quest->rewardAmount),
        [s = scene](engine::Ref* sender) { s->pop_cancelCallback(sender); },
        [s = scene](engine::Ref* sender) { s->pop_enterDungeonCallback(sender); }));
    return;
  }
  const game::QuestClaim claim = game::claimQuestReward(*scene->playerState(), *quest, scene->shownBoard());
  // A claim that did not go through ends here, without notice, glow or sound.
  if (!claim.done()) return;
  char notice[512];
  // Text 10084 is used as the format, so every translation needs exactly two %s places, the
  // reward's name first and the amount second. A longer notice is cut to fit the buffer.
  std::snprintf(notice, sizeof notice, rows::text(kTextRewarded).c_str(), claim.rewardText.c_str(),
                DataManager::convertNumber(claim.rewardAmount).c_str());
  scene->showNotiPop(notice, 1.0f, kClaimNotice);
  showGlowEffect();
  rows::playEffect(rows::kLevelUpSound);
}

void TapMenuObj::infoCallback(engine::Ref*) {
  // Keeps the same lock as the claim button, so neither opens a dialog while the list's input is
  // locked.
  if (!ownerList || ownerList->inputLocked || !rowQuest || !scene) return;
  scene->removePop();
  scene->showMainPopup(
      PopupLayer::showQuestInfoPop(rowQuest, [s = scene](engine::Ref* sender) { s->pop_cancelCallback(sender); }));
}
