// The tab lists' and the quest goals' work not written yet: each body leaves this file as it is built.
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/items/Item.h"
#include "model/quests/QuestInfo.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"

void BattleScene::updateQuestGoalValue(int, double) {}
void BattleScene::updateAlarmIcon(int, int) {}
void BattleScene::questRewardCallback(engine::Ref*) {}
// The list owns its quests through raw pointers, so each one is deleted by hand; clear() alone
// would leak them. Between the loop and clear() the list holds dead pointers, and no code that
// walks it may be put there.
void BattleScene::clearQuestList() {
  for (QuestInfo* quest : liveQuests) delete quest;
  liveQuests.clear();
  // The selection points to one of the quests just deleted, so it is dropped with them.
  selectedQuest = nullptr;
}
void BattleScene::clearTutorialEvent() {}

TapMenuList::~TapMenuList() = default;
// Only the base layer's result counts here; the list starts without rows.
bool TapMenuList::init() { return Layer::init(); }
void TapMenuList::reloadTapMenuList(int) {}
void TapMenuList::reloadItemTapMenuList() {}
void TapMenuList::reloadItemPosition() {}
void TapMenuList::reloadShopItemList() {}
void TapMenuList::reloadTapMenuListForMaxHeight() {}
void TapMenuList::removeAllTapMenuObj() {}
void TapMenuList::changeLocalString() {}
void TapMenuList::updateAllUnitInfo() {}
bool TapMenuList::touchBeganCheck(engine::Vec2) { return false; }
bool TapMenuList::touchMoveCheck(engine::Vec2, engine::Vec2) { return false; }
bool TapMenuList::touchEndCheck(engine::Vec2) { return false; }
void TapMenuList::moveScreenUpdate(float) {}
// No row ever comes before another, which a standard sort accepts as all rows being equal.
bool TapMenuList::sortTapMenuObjByPos(TapMenuObj*, TapMenuObj*) { return false; }

TapMenuObj::~TapMenuObj() = default;
bool TapMenuObj::init() { return Layer::init(); }
void TapMenuObj::updateHpInfo() {}
void TapMenuObj::updateQuestInfo() {}
void TapMenuObj::updateUnitCondition() {}

// The vector is taken by value, which copies the pointers and not the quests. The result is null,
// so a caller has to test it before showing it.
PopupLayer* PopupLayer::showAddQuestListPop(std::vector<QuestInfo*>, const ButtonAction&) { return nullptr; }
