// The open-slot row's add-unit flow: the add-unit dialog with its class page in the main slot, the
// name dialog under the chosen class card in the second slot, and the new unit.
#include "engine/util/Random.h"
#include "menus/detail/classes/ClassChangeLayer.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

namespace {
// Runs the add-unit flow across two dialog slots: the class page stays in the main slot while the
// name dialog opens over it in the second. Each step reads the chosen class and grade again from
// that page, so the main dialog must stay up until the name is confirmed. Cancelling the name
// closes just the second dialog and leaves the class choice in place.
const engine::Color3B kOrbsShortColour(255, 100, 0);
constexpr int kFirstDefaultName = 40000;
constexpr int kDefaultNames = 200;
}  // namespace

void BattleScene::showAddSlotUnitPop() {
  removePop();
  ClassChangeLayer* page = ClassChangeLayer::createNewUnitPage([this](engine::Ref* s) { pop_addUnitCallback(s); });
  if (page) page->hostScene = this;
  showMainPopup(PopupLayer::showAddNewClassPop(page, [this](engine::Ref* s) { pop_cancelCallback(s); }));
  if (PopupLayer* dialog = dialogs.mainPopup.get()) dialog->ownerScene = this;
}

void BattleScene::pop_addUnitCallback(engine::Ref*) {
  PopupLayer* dialog = dialogs.mainPopup.get();
  auto* page = dialog ? dynamic_cast<ClassChangeLayer*>(dialog->classPage) : nullptr;
  if (!page || !page->selectedUnit) return;
  if (userData->getOrbs() < page->selectedUnit->classValue) {
    showSimplePop(dataManager->getLocalStringData(10089), 0.5f, kOrbsShortColour);
    return;
  }
  playClick();
  removeSubPop();
  // Both ends are included, so the default name comes from text ids 40001 to 40200.
  const int name = kFirstDefaultName + engine::Random::intInRange(1, kDefaultNames);
  showSubPopup(PopupLayer::showEditNamePop(
      dataManager->getLocalStringData(name), [this](engine::Ref* s) { pop_unitNameCancelCallback(s); },
      [this](engine::Ref* s) { pop_unitNameOKCallback(s); }, false));
  if (PopupLayer* nameDialog = dialogs.subPopup.get()) {
    nameDialog->ownerScene = this;
    nameDialog->addNewClassCard(page->selectedUnit->classId, page->selectedGrade);
  }
}

void BattleScene::pop_unitNameCancelCallback(engine::Ref*) {
  playClick();
  if (PopupLayer* nameDialog = dialogs.subPopup.get()) {
    nameDialog->removeClassCard();
    removeSubPop();
  }
}

void BattleScene::pop_unitNameOKCallback(engine::Ref*) {
  PopupLayer* dialog = dialogs.mainPopup.get();
  auto* page = dialog ? dynamic_cast<ClassChangeLayer*>(dialog->classPage) : nullptr;
  PopupLayer* nameDialog = dialogs.subPopup.get();
  if (page && page->selectedUnit && nameDialog) {
    // The class, grade and typed name are read from the open dialogs, so the unit has to be added
    // before they are removed below.
    addNewUnit(page->selectedUnit->classId, page->selectedGrade, nameDialog->inputText, page->selectedUnit->classValue);
  }
  playClick();
  removeSubPop();
  removePop();
  // The count is taken after the unit has joined the list and before saving, so the save holds the
  // new size.
  userData->rosterCount = static_cast<int32_t>(userData->unitList.size());
  userData->saveGame(1);
}
