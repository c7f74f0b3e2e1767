// The record bar: built once with the player's placeholders, then filled from the own record or
// from another player's entry.
#include "arena/RankerInfoLayer.h"

#include "arena/ArenaPanelParts.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/CountryFlag.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

using engine::Vec2;
using namespace arena_parts;

namespace {

constexpr const char* kBarFrame = "arena_userInfoBar.png";

// The labels of the bar: where each stands, in which font, size and colour, and its first text.
struct LabelSpec {
  // A pointer to member lets one loop in init create each label and store it in its own field.
  engine::Label* RankerInfoLayer::*member;
  // Null stands for the default greeting, which has to be looked up in the string data at run
  // time.
  const char* text;
  const char* font;
  float size;
  engine::Color3B colour;
  Vec2 position;
};

constexpr float kNicknameMargin = 6;  // between a nickname's end and the greeting box

// The labels stay null when init found no picture for the bar, so filling such a panel does
// nothing instead of crashing.
void setText(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

}  // namespace

RankerInfoLayer::~RankerInfoLayer() { removeAllChildren(); }

void RankerInfoLayer::showNickname(const std::string& nickname) {
  if (!nicknameLabel) return;
  nicknameLabel->setString(nickname);
  // An earlier, longer nickname may have left the label narrowed, so each text starts again from
  // full width.
  nicknameLabel->setScaleX(1);
  if (!greetingBox) return;
  const float room = greetingBox->getPositionX() - nicknameLabel->getPositionX() - kNicknameMargin;
  const float width = nicknameLabel->getContentSize().width;
  // Only the width shrinks; the height stays. With the positions init sets, the room is 292 - 116
  // - 6 = 170: a nickname 200 wide is scaled to 0.85, one 150 wide stays at 1. The test for a
  // width above 0 keeps the division defined.
  if (width > room && width > 0) nicknameLabel->setScaleX(room / width);
}

bool RankerInfoLayer::init() {
  if (!engine::Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  // Cleared before the early return below, so a bar without a picture has no flag to animate.
  flagSprite = nullptr;
  shownNickname.clear();
  loadSheet(kArenaSheet);

  infoBarButton = barButton(kBarFrame, kBarFrame, kBarFrame);
  if (!infoBarButton) return true;  // the bar's picture is missing: an empty panel
  infoBarButton->setOpacity(kBarOpacity);
  // The three states share one frame, so the tint alone tells them apart: orange while pressed,
  // blue when disabled.
  infoBarButton->getSelectedImage()->setColor(kOrange);
  infoBarButton->getDisabledImage()->setColor(kBlue);
  // The parts below become children of the button, so their positions count from the bar's own
  // corner and they move with it.
  engine::MenuItemSprite& bar = *infoBarButton;
  const float barWidth = bar.getContentSize().width;

  addSprite(bar, "arena_userSubInfoBar.png", Vec2(barWidth / 2, 6), Vec2(0.5f, 0), 2);
  flagSprite = addSprite(bar, kDefaultFlagFrame, Vec2(92, 44), kLowerLeft, 5);
  greetingBox = addSprite(bar, "arena_greetingsBox.png", Vec2(292, 34), kLowerLeft, 5);
  if (greetingBox) greetingBox->setOpacity(kBarOpacity);

  const LabelSpec labels[] = {
      {&RankerInfoLayer::rankLabel, kUnranked, kNumberFont, 16, kYellow, Vec2(12, 37)},
      {&RankerInfoLayer::nicknameLabel, "", kTextFont, 16, engine::Color3B::WHITE, Vec2(116, 37)},
      {&RankerInfoLayer::greetingLabel, nullptr, kTextFont, 14, engine::Color3B::WHITE, Vec2(306, 37)},
      {&RankerInfoLayer::winLabel, "0", kNumberFont, 16, kYellow, Vec2(44, 9)},
      {&RankerInfoLayer::defeatLabel, "0", kNumberFont, 16, kYellow, Vec2(170, 9)},
      {&RankerInfoLayer::pointLabel, "0", kNumberFont, 16, kYellow, Vec2(302, 9)},
      {&RankerInfoLayer::commentCountLabel, "0", kNumberFont, 16, engine::Color3B::WHITE, Vec2(422, 9)},
      {&RankerInfoLayer::reportCountLabel, "0", kNumberFont, 16, kOrange, Vec2(500, 9)},
  };
  // Needs dataManager, set above, for the entry whose text is null.
  for (const LabelSpec& entry : labels) {
    const std::string text = entry.text ? entry.text : dataManager->getLocalStringData(text_id::kArenaGreeting);
    this->*entry.member = addLabel(bar, text, entry.font, entry.size, entry.colour, entry.position, kLowerLeft, 5);
  }

  addButtonMenu(*this, infoBarButton);
  return true;
}

void RankerInfoLayer::addUserInfoData() {
  shownNickname = userData->arenaNickname;
  showNickname(shownNickname);
  // A ranking of 0 means the player has no rank and shows the same text the label started with.
  setText(rankLabel, userData->ranking == 0 ? std::string(kUnranked) : number(userData->ranking));
  setText(winLabel, number(userData->win));
  setText(defeatLabel, number(userData->defeat));
  setText(pointLabel, number(userData->point));
  setText(commentCountLabel, number(userData->comment_count));
  setText(reportCountLabel, number(userData->report_count));
  setText(greetingLabel, userData->arenaGreeting);
}

void RankerInfoLayer::addEnemyInfoData(ArenaSimpleUserInfo entry) {
  // Returns before anything is touched, so the bar keeps what it showed.
  if (entry.selected) return;
  shownNickname = entry.nickname;
  if (infoBarButton) infoBarButton->setName(shownNickname);
  showNickname(shownNickname);
  setText(rankLabel, number(entry.ranking));
  setText(winLabel, number(entry.win));
  setText(defeatLabel, number(entry.defeat));
  setText(pointLabel, number(entry.point));
  setText(commentCountLabel, number(entry.commentCount));
  setText(reportCountLabel, number(entry.reportCount));
  setText(greetingLabel, entry.greeting);
  // An entry without a country code leaves the present flag in place.
  if (flagSprite && !entry.countryCode.empty()) {
    // The flag is changed by an animation of a single frame. The previous one is stopped first, so
    // that it cannot write its own frame over the new flag.
    flagSprite->stopAllActions();
    flagSprite->runAction(engine::Animate::create(createFrameAnimation({countryFlagFrame(entry.countryCode)}, kFrameChangeDelay)));
  }
  // The own entry is recognised by nickname alone, compared with the one in the player state.
  // Disabling the button stops taps on it and brings out the blue tint from init.
  if (infoBarButton && shownNickname == userData->arenaNickname) infoBarButton->setEnabled(false);
}
