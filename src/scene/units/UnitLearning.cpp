// The skill learning dialog's price buttons: the purchase for the detail panel's unit
// (game::learnSkill), what it says, and the skills page and skill bar shown anew.
#include "game/skills/SkillLearning.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "model/data/TextPlaces.h"

namespace {
const engine::Color3B kShortColour(255, 0, 0);
const engine::Color3B kInfoColour(107, 218, 255);
}  // namespace

// The skill id is read from the dialog before removePop takes it down. Without a dialog nothing is
// bought, but removePop still runs.
void BattleScene::pop_skillLearnFromCrystal(engine::Ref*) {
  if (PopupLayer* dialog = dialogs.mainPopup.get()) learnSkill(dialog->selectedValue, true);
  removePop();
}

void BattleScene::pop_skillLearnFromOrbs(engine::Ref*) {
  if (PopupLayer* dialog = dialogs.mainPopup.get()) learnSkill(dialog->selectedValue, false);
  removePop();
}

// True only when the purchase went through. Without an open panel or a unit in it, no purchase is
// tried; a refusal leaves the skill bar and the skills page as they were.
bool BattleScene::learnSkill(int skillId, bool withCrystals) {
  Unit* unit = detailPanel ? detailPanel->detailUnit.get() : nullptr;
  if (!unit) return false;
  const game::SkillLearning learned = game::learnSkill(*userData, *unit, skillId, withCrystals);
  if (learned.refusal == game::Refusal::kShortOfCrystals || learned.refusal == game::Refusal::kShortOfOrbs) {
    // withCrystals alone picks the text, since it tells which currency was asked for. A refusal
    // for another reason ends below without a notice.
    showSimplePop(dataManager->getLocalStringData(withCrystals ? 10069 : 10068), 1.0f, kShortColour);
  }
  if (!learned.done()) return false;
  showSimplePop(fillTextPlaces(dataManager->getLocalStringData(10007), {Unit::getSkillName(skillId)}), 0.5f,
                kInfoColour);
  reloadGlobalSkillIconList();
  if (DetailPage* skills = detailPanel->skillPage()) skills->showUnit(unit);
  return true;
}
