// A battle-history row: the result, the opponent and the change of points on one bar.
#include "arena/HistoryInfoLayer.h"

#include "arena/ArenaPanelParts.h"
#include "engine/menus/MenuItemSprite.h"
#include "model/data/DataManager.h"
#include "model/display/CountryFlag.h"
#include "model/player/UserData.h"

using engine::Vec2;
using namespace arena_parts;

HistoryInfoLayer::~HistoryInfoLayer() { removeAllChildren(); }

bool HistoryInfoLayer::init() {
  if (!engine::Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  infoBarButton = addRowBar(*this);
  return true;
}

void HistoryInfoLayer::addEnemyInfoData(ArenaSimpleUserInfo entry) {
  if (!infoBarButton) return;
  loadSheet(kArenaSheet);
  engine::MenuItemSprite& bar = *infoBarButton;
  bar.setName(entry.nickname);
  addSprite(bar, entry.winFlag == 1 ? "arena_win.png" : "arena_lose.png", Vec2(4, 3), kLowerLeft, 2);
  addLabel(bar, "Rank " + number(entry.ranking) + ". " + entry.nickname, kTextFont, 16, engine::Color3B::WHITE,
           Vec2(88, 6), kLowerLeft, 5);
  if (!entry.countryCode.empty()) addSprite(bar, countryFlagFrame(entry.countryCode), Vec2(65, 12), kLowerLeft, 5);
  // A gain shows as "+ n" in blue; a loss or no change as "- n" of its size in orange. The size of
  // the smallest 32-bit value does not fit the type, so it is written from the 64-bit value.
  const bool gained = entry.point >= 1;
  const long long size = gained ? entry.point : -static_cast<long long>(entry.point);
  addLabel(bar, std::string(gained ? "Point + " : "Point - ") + std::to_string(size), kTextFont, 18,
           gained ? kBlue : kOrange, Vec2(364, 4), kLowerLeft, 5);
  addSubText(bar, entry.subText);
}
