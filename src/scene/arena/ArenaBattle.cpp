// The arena battle on the main screen: both line-ups benched with their join buttons, the join bar
// and gauge, the opponent's joins, giving up, and the ranked result panel.
#include <algorithm>

#include "arena/server/ArenaReplyScreen.h"
#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/menus/MenuItem.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "engine/util/CRandom.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/ScreenLabels.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/arena/ArenaJoinButton.h"

namespace {

// The float type keeps the fraction when updateArenaJoin divides by it; the label casts it back to
// an int for the text after the slash.
constexpr float kJoinPointsMax = 20;
constexpr int kArenaConditionLife = 10;
constexpr int kBarSlots = 4;
// The slot centres work out at -228, -76, 76 and 228, symmetric about the join bar's origin, which
// placeArenaLineups puts at the middle of the bottom bar. Buttons without a slot are parked at
// kOffBarX.
constexpr float kBarStep = 152, kBarLeft = -228, kBarY = 4, kOffBarX = 800;
constexpr float kBarSlide = 0.2f;
// Compared with a plain "greater than", so a side with exactly 15 alive can still bring in one
// more; joining stops from 16.
constexpr int kMaxFighters = 15;
constexpr int kTextGiveUpFriendly = 10196;
constexpr int kTextGiveUpRanked = 10197;
constexpr int kResultDepth = 1001;
constexpr float kResultNumberGap = 8;  // between the point change and the new total
constexpr const char* kSelectSound = "sound/se_select.wav";
constexpr const char* kRingSound = "sound/se_ring.wav";

// rand()'s shuffle: element i swaps with one of 0..i, from the second element on.
void shuffleWithC(engine::RefVector<ArenaJoinButton>& buttons) {
  std::vector<ArenaJoinButton*> order = buttons.raw();
  for (size_t i = 1; i < order.size(); ++i) {
    // The modulus is i + 1, so an element may also stay where it is: for i = 2 the partner is 0, 1
    // or 2. Lists of zero or one button never enter the loop.
    std::swap(order[i], order[static_cast<size_t>(engine::CRandom::rand()) % (i + 1)]);
  }
  buttons.clear();
  for (ArenaJoinButton* button : order) buttons.pushBack(button);
}

}  // namespace

void BattleScene::placeArenaLineups() {
  if (!board || !bottomBar) return;
  arenaBar.joinBar = engine::Layer::create();
  const engine::Size barSize = bottomBar->getContentSize();
  arenaBar.joinBar->setPosition(barSize.width / 2, barSize.height / 2);
  bottomBar->addChild(arenaBar.joinBar, 100);

  // Side 1 is the player and side 2 the opponent. Both get buttons that carry unit and cost, but
  // only the player's are added to the join bar; the opponent's live in their list alone, for
  // updateArenaJoin to pick from.
  auto addSide = [this](const std::vector<UnitDataInfo>& records, int side) {
    for (const UnitDataInfo& record : records) {
      // Working on a copy leaves the condition life and joined flag in the stored line-up as they
      // were.
      UnitDataInfo copy = record;
      copy.conditionLife = kArenaConditionLife;
      copy.isJoined = false;
      // The opponent's line-up comes from another player: a record the board refuses is skipped.
      Unit* unit = board->addJoinUnit(copy, side, true, true);
      if (!unit) continue;
      auto* button = engine::create<ArenaJoinButton>();
      if (!button) continue;
      button->ownerScene = this;
      button->addUnit(unit, side == 1);
      if (side == 1) {
        arenaBar.ownJoinButtons.pushBack(button);
        arenaBar.joinBar->addChild(button, 10);
      } else {
        arenaBar.enemyJoinButtons.pushBack(button);
      }
    }
  };
  addSide(userData->unitList, 1);
  shuffleWithC(arenaBar.ownJoinButtons);
  // Must follow the shuffle, because slots are given out by list index. With nullptr no button is
  // moved to the back; the call only sets inView and parks the fifth button and later ones off the
  // bar.
  sortArenaUnitJoinList(nullptr);
  // Cancels the slides that the sort has just started, so that the first four can be set straight
  // into their slots when the battle opens.
  for (ArenaJoinButton* button : arenaBar.ownJoinButtons.raw()) button->stopAllActions();
  for (size_t i = 0; i < arenaBar.ownJoinButtons.size() && i < static_cast<size_t>(kBarSlots); ++i) {
    arenaBar.ownJoinButtons.at(i)->setPosition(kBarLeft + kBarStep * static_cast<float>(i), kBarY);
  }
  // Without an opponent the enemy list stays empty, and updateArenaJoin then returns before it
  // picks anything.
  if (userData->arenaOpponent) addSide(userData->arenaOpponent->units, 2);
  shuffleWithC(arenaBar.enemyJoinButtons);
}

// Moves the used button to the back and lays the bar out again. With six buttons and the one at
// index 1 used, indexes 2 to 5 become 1 to 4, so the button formerly at index 4 slides in from x
// 800 to the last slot at 228. With four or fewer, the used button stays on the bar in the last
// filled slot.
void BattleScene::sortArenaUnitJoinList(ArenaJoinButton* used) {
  if (used && arenaBar.ownJoinButtons.contains(used)) {
    // Erasing drops the list's reference, so this extra one keeps the button alive until it is
    // back in the list.
    used->retain();
    arenaBar.ownJoinButtons.eraseObject(used);
    arenaBar.ownJoinButtons.pushBack(used);
    used->release();
  }
  for (size_t i = 0; i < arenaBar.ownJoinButtons.size(); ++i) {
    ArenaJoinButton* button = arenaBar.ownJoinButtons.at(i);
    // A slide left over from an earlier call would otherwise pull the button towards its old slot.
    button->stopAllActions();
    if (i < static_cast<size_t>(kBarSlots)) {
      button->runAction(engine::MoveTo::create(kBarSlide, engine::Vec2(kBarLeft + kBarStep * static_cast<float>(i), kBarY)));
      button->inView = true;
    } else {
      button->setPosition(kOffBarX, kBarY);
      button->inView = false;
    }
  }
}

void BattleScene::showGlowEffectArenaUnitJoinBar() {
  if (!arenaBar.battleMenuGlow) return;
  // A second call during the glow starts it afresh from zero opacity instead of running two fades
  // against each other.
  arenaBar.battleMenuGlow->stopAllActions();
  arenaBar.battleMenuGlow->setOpacity(0);
  arenaBar.battleMenuGlow->runAction(engine::Sequence::create({engine::FadeIn::create(0.2f), engine::FadeOut::create(1.0f)}));
}

void BattleScene::updateArenaJoin() {
  const float target = arenaBar.ownJoinPoints / kJoinPointsMax * arenaBar.joinGaugeFull;
  // Spending points drops the gauge at once, while gains creep up by 0.01 a call. A step past the
  // target is corrected by this branch on the next call: with a target of 0.255 the scale goes
  // 0.25, 0.26, 0.255.
  if (target < arenaBar.joinGaugeScale) {
    arenaBar.joinGaugeScale = target;
  } else if (arenaBar.joinGaugeScale < target) {
    arenaBar.joinGaugeScale += 0.01f;
  }
  if (arenaBar.joinGauge) arenaBar.joinGauge->setScaleX(arenaBar.joinGaugeScale);
  if (arenaBar.joinLabel) {
    // The cast cuts off the fraction, so 7.9 points show as 7 and a unit costing 8 doesn't look
    // affordable too early.
    arenaBar.joinLabel->setString(std::to_string(static_cast<int>(arenaBar.ownJoinPoints)) + " / " +
                         std::to_string(static_cast<int>(kJoinPointsMax)));
  }
  for (ArenaJoinButton* button : arenaBar.ownJoinButtons.raw()) {
    Unit* unit = button->joinUnit;
    if (unit && button->deadMark) button->deadMark->setVisible(!unit->isAlive);
    // Cost counts only for buttons on the bar; a parked one is disabled here only when its unit
    // has joined or the side is over the limit.
    const bool tooDear = static_cast<float>(button->joinCost) > arenaBar.ownJoinPoints && button->inView;
    if (tooDear || (unit && unit->isJoined) || board->counts.aliveOwnCount > kMaxFighters) {
      if (button->joinItem) button->joinItem->setEnabled(false);
      button->joinReady = false;
    } else if (arenaBar.ownJoinPoints >= static_cast<float>(button->joinCost) && button->inView && !button->joinReady && unit &&
               !unit->isJoined) {
      button->showActiveEffect();
    }
  }
  // One attempt a frame among the first four waiting buttons; used ones go to the back.
  const int k = engine::Random::intInRange(0, kBarSlots - 1);
  // A short line-up makes some frames idle: with two buttons, a k of 2 or 3 ends the attempt
  // without a second draw.
  if (k >= static_cast<int>(arenaBar.enemyJoinButtons.size())) return;
  ArenaJoinButton* pick = arenaBar.enemyJoinButtons.at(static_cast<size_t>(k));
  if (static_cast<float>(pick->joinCost) > arenaBar.enemyJoinPoints || !pick->joinUnit || pick->joinUnit->isJoined ||
      board->counts.aliveEnemyCount > kMaxFighters) {
    return;
  }
  pick->retain();
  // The opponent joins through the button's own callback, with no menu item as sender. The retain
  // before it covers the erase below, as in sortArenaUnitJoinList.
  pick->joinUnitCallback(nullptr);
  arenaBar.enemyJoinButtons.eraseObject(pick);
  arenaBar.enemyJoinButtons.pushBack(pick);
  pick->release();
}

void BattleScene::openArenaGiveUp() {
  removePop();
  const int text = userData->ArenaMatchType == 1 ? kTextGiveUpFriendly : kTextGiveUpRanked;
  dialogs.mainPopup.open(this, PopupLayer::showPopLayer(
                           dataManager->getLocalStringData(text), dataManager->getLocalStringData(text_id::kCancel),
                           dataManager->getLocalStringData(text_id::kOk),
                           [this](engine::Ref* sender) { pop_cancelCallback(sender); },
                           [this](engine::Ref* sender) { pop_gotoArenaLobbyCallback(sender); }, true, true));
}

void BattleScene::pop_gotoArenaLobbyCallback(engine::Ref* sender) {
  if (dataManager->gamePaused) return;
  playClick();
  // The cast yields null for a missing sender or one that isn't a menu item; disabling the item
  // stops a second press.
  if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
  removePop();
  // Only a running battle can be given up: after its end a loss would replay the end (and a ranked
  // one would report a second result).
  if (board && board->battleState == kBattleRunning) board->battleState = kBattleArenaLost;
}

void BattleScene::showBattleArenaResult() {
  // The panel doubles as the "already shown" mark, so a repeated call neither builds a second one
  // nor replays the sounds.
  if (arenaBar.arenaResultPanel) return;
  const engine::Size size = dataManager->designSize;
  arenaBar.arenaResultPanel = engine::Sprite::createWithSpriteFrameName("notice_pop_box3.png");
  if (!arenaBar.arenaResultPanel) return;
  arenaBar.arenaResultPanel->setPosition(size.width / 2, size.height / 2 - 65);
  arenaBar.arenaResultPanel->setOpacity(0);
  addChild(arenaBar.arenaResultPanel, kResultDepth);

  const bool se = dataManager->seOn;
  // Hides the node first, then fades it in after the given delay, with the sound at the start of
  // the fade. The sound setting is read once, when the panel is built.
  auto reveal = [&](engine::Node* node, float after, const char* sound) {
    node->setOpacity(0);
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(after)};
    // Only the pointer is captured, which is fine for the constants passed here since they outlive
    // this function; a pointer into a local string would not.
    if (sound && se) steps.push_back(engine::CallFunc::create([sound] { engine::Audio::instance().playEffect(sound); }));
    steps.push_back(engine::FadeIn::create(0.5f));
    node->runAction(engine::Sequence::create(steps));
    arenaBar.arenaResultPanel->addChild(node);
  };
  auto label = [&](const std::string& text, float fontSize, engine::Vec2 anchor, engine::Vec2 at,
                   const engine::Color3B& colour, float after, const char* sound) {
    engine::Label* made = screen_text::makeLabel(text, screen_text::kNumberFont, fontSize, colour, screen_text::Shadow::Hard);
    if (!made) return made;
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    reveal(made, after, sound);
    return made;
  };
  label("Point", 20, {0, 0}, {18, 74}, engine::Color3B::WHITE, 1.0f, nullptr);
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("add_crystal.png")) {
    icon->setAnchorPoint({0, 0});
    icon->setPosition(5, 0);
    reveal(icon, 1.0f, nullptr);
  }
  const int gain = userData->gain_point;
  label(std::to_string(userData->oldPoint), 24, {1, 0}, {194, 74}, engine::Color3B::WHITE, 2.0f, kSelectSound);
  // Only a positive change needs a sign added: 12 gives "+ 12", -5 already carries its minus, and
  // 0 stays "0".
  engine::Label* change = label((gain > 0 ? "+ " : "") + std::to_string(gain), 24, {0, 0}, {245, 74},
                                 engine::Color3B(3, 211, 255), 2.5f, kRingSound);
  engine::Label* total = label(std::to_string(userData->point), 24, {1, 0}, {348, 74}, engine::Color3B::WHITE, 3.0f, kSelectSound);
  // The change starts at x 245 and the new total ends at 348, which leaves room for short numbers
  // only: a change running into the total is narrowed onto the room before it.
  if (change && total) {
    // If the total is 60 wide, its left edge is at 288 and the room is 288 - 8 - 245 = 35, so a
    // change 50 wide is scaled to 0.7. Its left anchor keeps the start at 245, and the test for
    // positive room rules out a zero or mirrored scale.
    const float room = total->getBoundingBox().getMinX() - kResultNumberGap - change->getPositionX();
    const float width = change->getContentSize().width;
    if (width > room && room > 0) change->setScaleX(room / width);
  }
  label("+" + DataManager::convertNumber(userData->gain_reward), 24, {1, 0}, {194, 26}, engine::Color3B(0, 191, 255),
        3.5f, kRingSound);
  // The crystals were credited and saved with the reply, so that leaving early loses nothing.
  arenaBar.arenaResultPanel->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f), engine::DelayTime::create(2.0f),
       engine::CallFunc::create([this] { showTouchWaitLabel(); })}));
}
