// The bot's longer-term spending: skills for the fielded units as their class levels allow, orbs
// beyond a reserve turned into gold at the shop's exchanges, and fielded units moved to better
// classes as soon as the player holds a card that clearly beats what they are.
#include <array>
#include <optional>

#include "BotPlayer.h"
#include "game/shop/GoldExchange.h"
#include "game/skills/SkillLearning.h"
#include "game/units/ClassCards.h"
#include "game/units/ClassChange.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/player/UserData.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"
#include "model/units/UnitClassTable.h"
#include "scene/BattleScene.h"
#include "scene/units/ScreenItemReturn.h"

namespace bot {

namespace {

// The exchanges, the largest first: the shop's offers 11, 10 and 9.
constexpr std::array<int, 3> kExchangeOffers = {11, 10, 9};
// Orbs kept back for class changes and new units: two changes to the dearest class.
constexpr double kOrbReserve = 60000;
// A class change only pays when the unit comes out twice as strong: a higher class's rank makes
// every later level dearer, so a small step up costs more in levels than it brings.
constexpr double kChangeGain = 2.0;
constexpr int kChangesPerLook = 8;
// Skills are looked for once a simulated minute: class levels climb slowly.
constexpr int64_t kLooksPerSkillRound = 60;

// The unit's strength under a class and grade at its level, from the class table and the level
// growth every player unit gets (what a change keeps: the level).
double classPower(int classId, int grade, int level) {
  const UnitClassStats* stats = findClassStats(classId);
  if (!stats) return 0;
  const double m = gradeMultiplier(grade);
  return (stats->attack * m + Unit::kPlayerAttackPerLevel * level) *
         (stats->hitPoints * m + Unit::kPlayerHpPerLevel * level);
}

struct ClassCard {
  int classId = 0;
  int grade = 0;
};

// The card that makes the unit strongest, if it beats its class clearly and the orbs pay for it.
std::optional<ClassCard> bestCardFor(const BattleScene& screen, const Unit& unit) {
  const double now = classPower(unit.classId, unit.grade, unit.level);
  std::optional<ClassCard> best;
  double bestPower = now * kChangeGain;
  for (int classId = 1; classId <= game::kCardClassCount; ++classId) {
    const UnitClassStats* stats = findClassStats(classId);
    if (!stats || screen.userData->getOrbs() < stats->classValue) continue;
    for (int grade = 0; grade < game::kCardGradeCount; ++grade) {
      if (ClassChangeLayer::cardCount(classId, grade) <= 0) continue;
      const double power = classPower(classId, grade, unit.level);
      if (power <= bestPower) continue;
      best = ClassCard{classId, grade};
      bestPower = power;
    }
  }
  return best;
}

// The first skill the unit may learn that its class level allows and the orbs pay for, 0 for none.
int learnableSkill(const UserData& user, const Unit& unit) {
  for (int32_t skillId : game::learnableSkills(unit)) {
    if (skillId != 0 && game::learnSkillRefusal(user, unit, skillId, false) == game::Refusal::kNone) return skillId;
  }
  return 0;
}

}  // namespace

void BotPlayer::learnSkills(BattleScene& screen) {
  if (++skillLooks_ % kLooksPerSkillRound != 0) return;
  TapMenuList* list = screen.tabView.tabLists[0];
  if (!list || screen.dialogs.mainPopup) return;
  bool learned = false;
  for (TapMenuObj* row : list->menuObjList.raw()) {
    if (!row->rowUnit || !row->rowUnit->isJoined) continue;
    // Every skill the unit may learn, bought with orbs.
    while (const int skillId = learnableSkill(*screen.userData, *row->rowUnit)) {
      if (!game::learnSkill(*screen.userData, *row->rowUnit, skillId, false).done()) break;
      ++skillsLearned_;
      learned = true;
    }
  }
  // The skill bar shows what the fielded units can cast.
  if (learned) screen.reloadGlobalSkillIconList();
}

void BotPlayer::exchangeOrbs(BattleScene& screen) {
  UserData& user = *screen.userData;
  for (int index : kExchangeOffers) {
    const game::GoldExchangeOffer* offer = game::findGoldExchange(index);
    while (offer && user.getOrbs() - offer->orbs >= kOrbReserve && game::exchangeOrbsForGold(user, index).done()) {
      ++exchanges_;
    }
  }
}

void BotPlayer::changeClasses(BattleScene& screen) {
  TapMenuList* list = screen.tabView.tabLists[0];
  if (!list || !screen.detailPanel || screen.dialogs.mainPopup) return;
  for (int n = 0; n < kChangesPerLook; ++n) {
    // The fielded unit that gains the most from the best card it can take.
    TapMenuObj* chosen = nullptr;
    ClassCard card;
    double gain = 0;
    for (TapMenuObj* row : list->menuObjList.raw()) {
      const Unit* unit = row->rowUnit;
      if (!unit || !unit->isJoined || !unit->isAlive) continue;
      const std::optional<ClassCard> best = bestCardFor(screen, *unit);
      if (!best) continue;
      const double g = classPower(best->classId, best->grade, unit->level) -
                       classPower(unit->classId, unit->grade, unit->level);
      if (g <= gain) continue;
      chosen = row;
      card = *best;
      gain = g;
    }
    if (!chosen) return;
    const UnitClassStats* stats = findClassStats(card.classId);
    ScreenItemReturn items(screen);
    const game::ClassChangeResult changed =
        game::changeClass(*screen.userData, *chosen->rowUnit, card.classId, card.grade, stats ? stats->classValue : 0,
                          items, screen.board, screen.sceneMode == BattleScene::kModeStageBattle);
    if (!changed.done()) return;  // refused: try again at a later look
    screen.followClassChange(chosen, changed);
    ++classChanges_;
  }
}

}  // namespace bot
