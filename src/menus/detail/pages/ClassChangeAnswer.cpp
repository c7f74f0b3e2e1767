// The class page's change button on the detail panel: the refusals shown, the question, and its
// answers. The change itself is game::changeClass, which the main screen's changeUnitClass makes and
// follows.
#include "game/units/ClassChange.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/data/DataManager.h"
#include "popups/PopupLayer.h"

namespace {

struct RefusalLook {
  game::Refusal refusal;
  int text;
  float seconds;
  engine::Color3B colour;
};

// A refusal not listed (a class, grade or card no button offers) shows nothing.
constexpr RefusalLook kRefusals[] = {
    {game::Refusal::kShortOfOrbs, 10090, 0.5f, engine::Color3B(255, 100, 0)},
    {game::Refusal::kNotAnUpgrade, 10079, 1.0f, engine::Color3B(255, 255, 255)},
    {game::Refusal::kInventoryFull, 10048, 0.5f, engine::Color3B(107, 218, 255)},
};

// Shows why the change is refused; false when it may go ahead.
bool refused(DetailPanelScreen& scene, const Unit& unit, int classId, int grade, double cost) {
  const game::Refusal refusal = game::classChangeRefusal(*scene.playerState(), unit, classId, grade, cost);
  if (refusal == game::Refusal::kNone) return false;
  for (const RefusalLook& look : kRefusals) {
    if (look.refusal == refusal) {
      scene.showSimplePop(DataManager::getInstance()->getLocalStringData(look.text), look.seconds, look.colour);
    }
  }
  return true;
}

}  // namespace

ClassChangeLayer* UnitDetailLayer::classChangePage() const { return dynamic_cast<ClassChangeLayer*>(classPage()); }

void UnitDetailLayer::changeClassCallback(engine::Ref*) {
  DetailPanelScreen* scene = hostScene;
  ClassChangeLayer* page = classChangePage();
  Unit* unit = detailUnit.get();
  if (!scene || readOnly || scene->tutorialRunning() || !page || !page->selectedUnit || !unit) return;
  scene->removePop();
  const int newClass = page->selectedUnit->classId;
  const int newGrade = page->selectedGrade;
  const double cost = page->selectedUnit->classValue;
  if (refused(*scene, *unit, newClass, newGrade, cost)) return;
  scene->showMainPopup(PopupLayer::showClassChangePop(
      unit->classId, unit->grade, newClass, newGrade, cost,
      [this](engine::Ref* s) { pop_changeClassCancelCallback(s); },
      [this](engine::Ref* s) { pop_changeClassOKCallback(s); }));
}

void UnitDetailLayer::pop_changeClassCancelCallback(engine::Ref*) {
  if (!hostScene) return;
  hostScene->playClick();
  hostScene->removePop();
}

void UnitDetailLayer::pop_changeClassOKCallback(engine::Ref*) {
  DetailPanelScreen* scene = hostScene;
  if (!scene) return;
  scene->playClick();
  // Only the question still in its slot changes anything, so a second press cannot pay twice.
  const bool asked = (scene->mainDialog() != nullptr);
  scene->removePop();
  ClassChangeLayer* page = classChangePage();
  Unit* unit = detailUnit.get();
  if (!asked || readOnly || !page || !page->selectedUnit || !unit) return;
  // Checked again: the orbs or the inventory may have changed while the question was up.
  const int newClass = page->selectedUnit->classId;
  const int newGrade = page->selectedGrade;
  const double cost = page->selectedUnit->classValue;
  if (refused(*scene, *unit, newClass, newGrade, cost)) return;
  // Showing the new fighter refreshes every page, the class page's counts included.
  scene->changeUnitClass(unit, detailRow, newClass, newGrade, cost);
}
