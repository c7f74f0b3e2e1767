// The detail panel's construction, its pages and the shown unit.
#include "menus/detail/UnitDetailLayer.h"

#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPages.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"

UnitDetailLayer::~UnitDetailLayer() { removeAllChildren(); }

bool UnitDetailLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  DetailPage* (*const makers[kPageCount])(UnitDetailLayer*) = {createInventoryPage, createSkillPage,
                                                               createClassPage, createRecordPage};
  for (int i = 0; i < kPageCount; ++i) {
    pages[i] = makers[i](this);
    if (!pages[i]) return false;
    pages[i]->setPosition(i == 0 ? 0.f : kPageParkedX, 0);
    pages[i]->restPosition = pages[i]->getPosition();
    addChild(pages[i], 4);
  }
  scheduleUpdate();
  return true;
}

void UnitDetailLayer::update(float) {}

DetailPage* UnitDetailLayer::page(int tab) const {
  const int i = tab - kInventoryTab;
  return i >= 0 && i < kPageCount ? pages[i] : nullptr;
}

void UnitDetailLayer::forgetShownUnit() {
  detailRow = nullptr;
  detailUnit.reset();
}
