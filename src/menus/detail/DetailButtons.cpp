// The detail panel's buttons: the page tabs with their tutorial steps, the level-up, next and
// previous, rebirth and discharge questions, rename and close.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "engine/util/Utf.h"
#include "game/units/LevelUp.h"
#include "game/units/Rebirth.h"
#include "menus/RowParts.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPanelScreen.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/data/TextIds.h"
#include "popups/TextEntryLimits.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"
#include "popups/ScrollMenu.h"

using engine::Color3B;
using engine::Vec2;

namespace {

// Answers the presses on the detail panel, working on the unit in detailUnit and its list row in
// detailRow, with hostScene supplying dialogs, lists and the tutorial. Level-up acts at once and
// refreshes the panel, whereas rebirth and discharge open a question whose answer goes to the
// scene. Renaming opens a sub dialog that comes back to this panel's OK or cancel callback. With
// readOnly set, as for an arena opponent, the tabs and the changes to the unit are refused, but
// stepping through units and closing still work.
const Color3B kGreyCaption(100, 100, 100);
const Color3B kInfoColour(107, 218, 255);
constexpr int kTextNeedsLevel100 = 10115;
constexpr int kRebirthKind = 2;
constexpr int kDischargeKind = 1;
// Far off to the left: the action controls are moved out of view instead of being removed.
constexpr float kActionParkedX = -2000.f;

// The tutorial step at which each tab opens.
struct TutorialTab {
  // Compared with the tag of the pressed button.
  int tab;
  // Must equal userData->tutorialStep exactly; a later step does not open the tab either.
  int step;
  int event;  // the guided action it reports, -1 for none
};
// At step 13, for example, tab 12 alone opens and reports event 3; tab 11 at step 6 opens without
// a report.
constexpr TutorialTab kTutorialTabs[] = {{11, 6, -1}, {12, 13, 3}, {13, 18, 4}, {14, 21, 5}};
constexpr int kTutorialCloseStep = 23;
constexpr int kTutorialCloseEvent = 6;

// A panel without a host counts as outside the tutorial.
bool tutorialRunning(const UnitDetailLayer& panel) {
  return panel.hostScene && panel.hostScene->tutorialRunning();
}

// Gives -1 for a null sender or one that is not a node.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

}  // namespace

// Puts all pages and bars away first, then brings in the one asked for, so it need not know which
// was open. updateUnitStatusArena also calls it directly, lifting readOnly for the call.
void UnitDetailLayer::downTapCallback(engine::Ref* sender) {
  if (readOnly) return;
  const int tab = tagOf(sender);
  if (tutorialRunning(*this)) {
    const TutorialTab* allowed = nullptr;
    for (const TutorialTab& gate : kTutorialTabs) {
      if (gate.tab == tab && gate.step == userData->tutorialStep) allowed = &gate;
    }
    if (!allowed) return;
    if (allowed->event >= 0) hostScene->reportTutorialEvent(allowed->event);
  }
  currentPage = tab;
  // The order must match tabLabels and pages, and the tags counted up from kInventoryTab, because
  // one index serves all three arrays.
  engine::MenuItemSprite* tabs[kPageCount] = {inventoryTabButton, skillTabButton, classTabButton, recordTabButton};
  for (int i = 0; i < kPageCount; ++i) {
    if (tabLabels[i]) tabLabels[i]->setColor(kGreyCaption);
    if (tabs[i]) tabs[i]->setEnabled(true);
    if (pages[i]) pages[i]->setPositionX(kPageParkedX);
  }
  if (skillInfoBar) skillInfoBar->setPositionX(kPageParkedX);
  if (itemInfoBar) itemInfoBar->setPositionX(kPageParkedX);
  const float middleY = background ? background->getContentSize().height * 0.5f : 0.f;
  const float middleX = background ? background->getContentSize().width * 0.5f : 0.f;
  // Brings back what the class tab moved away; it has to come before the kClassTab branch below,
  // which moves it off again.
  if (actionMenu) actionMenu->setPosition(middleX, middleY);
  if (scrollDecor) scrollDecor->setPosition(0, 0);
  const int i = tab - kInventoryTab;
  // A tag outside the four tabs stops here, before it can index the arrays, and leaves all pages
  // parked.
  if (i < 0 || i >= kPageCount) return;
  if (tabLabels[i]) tabLabels[i]->setColor(Color3B::WHITE);
  // The open tab's button is disabled until another tab is chosen.
  if (tabs[i]) tabs[i]->setEnabled(false);
  if (pages[i]) pages[i]->setPositionX(0);
  if (tab == kInventoryTab && itemInfoBar) itemInfoBar->setPositionX(0);
  if (tab == kSkillTab && skillInfoBar) skillInfoBar->setPositionX(0);
  if (tab == kClassTab) {
    if (actionMenu) actionMenu->setPosition(kActionParkedX, middleY);
    if (scrollDecor) scrollDecor->setPosition(kActionParkedX, 0);
  }
  if (pages[i]) pages[i]->pageShown();
}

void UnitDetailLayer::levelUpCallback(engine::Ref*) {
  if (readOnly || !detailRow || !detailRow->rowUnit) return;
  // buyLevelUps decides whether the purchase happens; when it reports nothing done, the panel
  // stays as it was.
  const game::LevelUpResult bought = game::buyLevelUps(*userData, *detailRow->rowUnit, dataManager->levelUpStep);
  if (!bought.done()) return;
  // The row works out its new cost first, as updateLevelUpcost prints the cost stored in the row.
  detailRow->updateLevelUpCost();
  updateLevelUpcost();
  showLevelUpEffect();
}

void UnitDetailLayer::showLevelUpEffect() {
  updateUnitStat();
  Unit* unit = detailUnit.get();
  if (background && unit) {
    char caption[128];
    // The localised text serves as the format and takes the number of pending level-ups; a result
    // over 127 bytes is cut.
    std::snprintf(caption, sizeof caption, rows::text(text_id::kLevelUpBy).c_str(), unit->pendingLevelUps);
    if (engine::Label* rise = rows::label(caption, rows::kTextFont, 24, Color3B(66, 173, 255), true)) {
      rise->setAnchorPoint(Vec2(0, 0));
      rise->setPosition(80, 714);
      rise->setScale(0.1f);
      background->addChild(rise, 10);
      // The caption springs up to 1.2, settles at 1, stands for a second, then grows and fades,
      // 1.5 seconds in all. Removing itself at the end keeps repeated level-ups from piling labels
      // on the background.
      rise->runAction(engine::Sequence::create(
          {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(1.f),
           engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.f), engine::FadeOut::create(0.2f)}),
           engine::RemoveSelf::create()}));
    }
  }
  showEffectParticle(unitFaceSprite ? unitFaceSprite->getPosition() : Vec2());
  rows::playEffect(kLevelUpSound);
}

void UnitDetailLayer::showEffectParticle(Vec2 point) {
  if (!background) return;
  engine::ParticleSystem* particle = engine::ParticleSystem::create(kLevelUpParticle);
  if (!particle) return;
  particle->setPosition(point);
  background->addChild(particle, 3);
  // The delay runs on the particle itself, which keeps the captured pointer valid when the
  // callback comes 0.2 seconds later.
  particle->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::CallFunc::create([particle] {
                                                 PopupLayer::stopParticle(particle);
                                               })}));
}

void UnitDetailLayer::nextUnitCallback(engine::Ref* sender) {
  if (!hostScene) return;
  // Tag 1 steps forward, any other tag back.
  const bool next = tagOf(sender) == 1;
  if (readOnly) {
    const std::vector<Unit*>* opponents = hostScene->opponentUnitList();
    if (!opponents || opponents->empty()) return;
    const int count = static_cast<int>(opponents->size());
    // Wraps at both ends: with five opponents, next from index 4 gives 5 and becomes 0, previous
    // from 0 gives -1 and becomes 4.
    int index = detailIndex + (next ? 1 : -1);
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    if (Unit* unit = (*opponents)[static_cast<size_t>(index)]) updateUnitStatusArena(unit, index);
    return;
  }
  TapMenuList* list = hostScene->openList();
  if (!list || !detailRow || list->rowCount <= 0) return;
  int index = detailRow->rowIndex + (next ? 1 : -1);
  if (index >= list->rowCount) index = 0;
  if (index < 0) index = list->rowCount - 1;
  // Searched by rowIndex and not by list position, because a drag swaps the indices before the
  // list is reordered.
  for (TapMenuObj* row : list->menuObjList.raw()) {
    if (row && row->rowIndex == index && row->rowUnit) {
      updateUnitStatus(row);
      return;
    }
  }
}

void UnitDetailLayer::rebirthCallback(engine::Ref*) {
  if (tutorialRunning(*this) || readOnly || !hostScene) return;
  Unit* unit = detailUnit.get();
  if (!unit) return;
  // Only the level refusal is answered here; any other result still leads to the question.
  if (game::rebirthRefusal(*unit) == game::Refusal::kBelowLevel100) {
    hostScene->showSimplePop(rows::text(kTextNeedsLevel100), 0.5f, kInfoColour);
    return;
  }
  // The callbacks capture the scene and not the panel, so the answers do not depend on this
  // object.
  DetailPanelScreen* scene = hostScene;
  scene->removePop();
  scene->showMainPopup(PopupLayer::showDiscahrgeUnitPop(
      kRebirthKind, unit->classId, static_cast<int>(unit->crystalValue),
      [scene](engine::Ref* s) { scene->pop_cancelCallback(s); }, [scene](engine::Ref* s) { scene->pop_rebirthCallback(s); }));
}

// Uses the same dialog as rebirth with the other kind and the orb value, and has no level
// condition.
void UnitDetailLayer::dischargeCallback(engine::Ref*) {
  if (tutorialRunning(*this) || readOnly || !hostScene) return;
  Unit* unit = detailUnit.get();
  if (!unit) return;
  DetailPanelScreen* scene = hostScene;
  scene->removePop();
  scene->showMainPopup(PopupLayer::showDiscahrgeUnitPop(
      kDischargeKind, unit->classId, static_cast<int>(unit->orbValue),
      [scene](engine::Ref* s) { scene->pop_cancelCallback(s); },
      [scene](engine::Ref* s) { scene->pop_dischargeCallback(s); }));
}

void UnitDetailLayer::nameCallback(engine::Ref*) {
  if (readOnly || !hostScene) return;
  Unit* unit = detailUnit.get();
  if (!unit) return;
  hostScene->removeSubPop();
  PopupLayer* dialog = PopupLayer::showEditNamePop(
      unit->customName, [this](engine::Ref* s) { pop_unitNameCancelCallback(s); },
      [this](engine::Ref* s) { pop_unitNameOKCallback(s); }, true);
  if (!dialog) return;
  dialog->ownerScene = hostScene->dialogOwner();
  hostScene->showSubPopup(dialog);
}

void UnitDetailLayer::pop_unitNameCancelCallback(engine::Ref*) {
  rows::playEffect(MenuDialogs::kClickSound);
  if (hostScene) hostScene->removeSubPop();
}

void UnitDetailLayer::pop_unitNameOKCallback(engine::Ref*) {
  rows::playEffect(MenuDialogs::kClickSound);
  if (!hostScene) return;
  Unit* unit = detailUnit.get();
  PopupLayer* dialog = hostScene->subDialog();
  if (unit && dialog) {
    // The typed text is read while the dialog is still up; removeSubPop comes last for that
    // reason.
    unit->customName = text_entry::unitNameFromEntry(dialog->inputText, unit->customName);
    if (unitNameLabel) unitNameLabel->setString(unit->customName);
    // The list row is renamed too, provided it still stands for this unit; an arena unit has no
    // row.
    if (detailRow && detailRow->rowUnit == unit && detailRow->nameLabel) detailRow->nameLabel->setString(unit->customName);
    userData->saveCurrentUnit(unit);
  }
  hostScene->removeSubPop();
}

void UnitDetailLayer::closeCallback(engine::Ref*) {
  if (!hostScene) return;
  if (tutorialRunning(*this)) {
    // During the tutorial the panel closes at step 23 alone, and the event is reported before it
    // slides away.
    if (userData->tutorialStep != kTutorialCloseStep) return;
    hostScene->reportTutorialEvent(kTutorialCloseEvent);
  }
  hostScene->enableTabViewClose();
  hostScene->showUnitDetailLayer(false);
}

void UnitDetailLayer::changeLocalString() {
  const int tabTexts[kPageCount] = {10030, 10031, 10032, 10033};
  for (int i = 0; i < kPageCount; ++i) {
    if (tabLabels[i]) tabLabels[i]->setString(rows::text(tabTexts[i]));
  }
  // Ordered as actionCaptions is: rebirth, discharge, level-up.
  const int actionTexts[3] = {10050, 10049, 10029};
  for (int i = 0; i < 3; ++i) {
    if (actionCaptions[i]) actionCaptions[i]->setString(rows::text(actionTexts[i]));
  }
  if (sortCaption) sortCaption->setString(rows::text(10042));
  if (bestEquipCaption) bestEquipCaption->setString(rows::text(10098));
  for (DetailPage* page : pages) {
    if (page) page->changeLocalString();
  }
}
