/*
 * Builds a unit's skill column and scrolls it. showUnit empties the column and builds it again,
 * recording each row in skillRows, which the panel's cooldown refresh walks; isReloading tells
 * that refresh to stay away meanwhile. The touch handlers and the scheduled moveScreenUpdate share
 * scrollState and scrollVelocity, so a drag goes on as a coast after release.
 */
#include "menus/detail/skills/SkillListLayer.h"

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "game/skills/SkillLearning.h"
#include "menus/ListScroll.h"
#include "menus/RowParts.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/skills/DetailMenuObj.h"
#include "model/data/DataManager.h"
#include "model/units/SkillInfo.h"
#include "model/units/Unit.h"

SkillListLayer::~SkillListLayer() { clearSkillObjList(); }

bool SkillListLayer::init() {
  if (!DetailPage::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  maxScroll = kInitialMaxScroll;
  rowCount = 0;
  learnUnderline = rows::sprite("skillUnderLine.png");
  if (learnUnderline) {
    learnUnderline->setPosition(0, -1000);
    addChild(learnUnderline, 100);
  }
  schedule([this](float dt) { moveScreenUpdate(dt); }, 0.f, "skillPageScroll");
  return true;
}

// 10 rows give 10 x 78 - 250 = 530. Three or fewer give a negative bound, as 3 x 78 - 250 = -16.
int SkillListLayer::scrollBoundFor(int rows) { return static_cast<int>(static_cast<float>(rows) * kRowStep - 250.f); }

void SkillListLayer::clearSkillObjList() {
  isReloading = true;
  for (DetailMenuObj* row : skillRows.raw()) row->removeFromParent();
  skillRows.clear();
  isReloading = false;
}

void SkillListLayer::showUnit(Unit* unit) {
  clearSkillObjList();
  reloardSkillObjList(unit);
}

// Only adds rows, so the old ones must be cleared first, as showUnit does. A null unit adds none.
void SkillListLayer::reloardSkillObjList(Unit* unit) {
  if (!unit) return;
  isReloading = true;
  if (learnUnderline) learnUnderline->setPosition(0, kUnderlineParkedY);
  rowTopY = 0;
  std::vector<int32_t> learnable;
  // A read-only panel gets no learn rows, only the macro.
  if (!owner || !owner->readOnly) learnable = game::learnableSkills(*unit);
  const int learnCount = static_cast<int>(learnable.size());
  rowCount = learnCount + static_cast<int>(unit->battleMacro.size());
  rowTopY = kFirstRowY;
  maxScroll = scrollBoundFor(rowCount);
  for (int n = 0; n < rowCount; ++n) {
    auto* row = engine::create<DetailMenuObj>();
    if (!row) continue;
    row->ownerPanel = owner;
    const float y = rowTopY - kRowStep * static_cast<float>(n);
    row->setPosition(0, y);
    if (n < learnCount) {
      row->addLearnSkillObj(learnable[static_cast<size_t>(n)]);
      // The underline closes the learn rows. With nothing to learn it stays parked.
      if (n == learnCount - 1 && learnUnderline) learnUnderline->setPosition(0, y - kUnderlineDrop);
    } else if (SkillInfo* entry = unit->battleMacro[static_cast<size_t>(n - learnCount)].get()) {
      row->addRegistSkillObj(entry);
      row->setPosition(0, y - kMacroRowDrop);
    }
    addChild(row, 100 - n);
    skillRows.pushBack(row);
  }
  if (owner) owner->updateSkillRatio();
  isReloading = false;
}

bool SkillListLayer::pageTouchBegan(engine::Vec2) {
  if (DataManager::getInstance()->gamePaused) return false;
  // A new touch stops the coast left from the last release.
  scrollState = 0;
  scrollVelocity = 0;
  clickDistance = 0;
  return true;
}

bool SkillListLayer::pageTouchMoved(engine::Vec2 delta, engine::Vec2) {
  const DataManager& dm = *DataManager::getInstance();
  if (dm.gamePaused) return false;
  if (list_scroll::drag(*this, delta.y, static_cast<float>(maxScroll), dm.designSize.height, scrollVelocity,
                        clickDistance)) {
    rows::playEffect(kClickSound);
  }
  return true;
}

bool SkillListLayer::pageTouchEnded(engine::Vec2) {
  if (DataManager::getInstance()->gamePaused) return false;
  scrollState = 2;
  clickDistance = 0;
  return true;
}

void SkillListLayer::moveScreenUpdate(float dt) {
  if (scrollState != 2) return;
  if (list_scroll::coastFrame(*this, scrollVelocity, static_cast<float>(maxScroll), dt)) scrollState = 0;
}
