// The battle history list: every entry of the last reply, one row each.
#include "arena/HistoryListLayer.h"

#include "arena/ArenaScene.h"
#include "arena/HistoryInfoLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

HistoryListLayer::HistoryListLayer() = default;

HistoryListLayer::~HistoryListLayer() {
  removeAllChildren();
  rows.clear();
}

bool HistoryListLayer::init() {
  if (!ArenaListLayer::init()) return false;
  rows.clear();
  loadedCount = 0;
  return true;
}

void HistoryListLayer::reloadHistoryList() {
  // Every reload builds the whole history: the rows of an earlier one go first, or a second reply
  // would stack a copy of each row onto the first.
  clearHistoryList();
  const engine::Size design = designSize();
  const std::vector<ArenaSimpleUserInfo>& entries = userData->arenaHistoryList;
  loadedCount = static_cast<int32_t>(entries.size());
  listTop = static_cast<int32_t>(design.height - kTopMargin);
  for (size_t i = 0; i < entries.size(); ++i) {
    auto* row = new HistoryInfoLayer();
    if (!row->init()) {
      row->release();
      continue;
    }
    row->addEnemyInfoData(entries[i]);
    if (row->infoBarButton) {
      row->infoBarButton->setCallback([this](engine::Ref* sender) {
        if (lobby) lobby->showDetailsUserInfoCallback(sender);
      });
    }
    row->setPosition(design.width / 2, static_cast<float>(listTop) - kRowHeight * static_cast<float>(i));
    rows.pushBack(row);
    addChild(row, 10);
    row->release();
  }
  maxScroll = kRowHeight * loadedCount - listTop + kScrollMargin;
}

void HistoryListLayer::clearHistoryList() {
  for (HistoryInfoLayer* row : rows) removeChild(row, true);
  rows.clear();
  loadedCount = 0;
}
