// The battle history list: every entry of the last reply, one row each.
#include "arena/HistoryListLayer.h"

#include "arena/HistoryInfoLayer.h"
#include "model/player/UserData.h"

HistoryListLayer::HistoryListLayer() = default;

HistoryListLayer::~HistoryListLayer() = default;

bool HistoryListLayer::init() { return ArenaRowList::init(); }

void HistoryListLayer::reloadHistoryList() {
  // Every reload builds the whole history: the rows of an earlier one go first, or a second reply
  // would stack a copy of each row onto the first.
  clearHistoryList();
  const engine::Size design = designSize();
  const std::vector<ArenaSimpleUserInfo>& entries = userData->arenaHistoryList;
  loadedCount = static_cast<int32_t>(entries.size());
  listTop = static_cast<int32_t>(design.height - kTopMargin);
  for (size_t i = 0; i < entries.size(); ++i) {
    appendRow([&](HistoryInfoLayer& row) {
      row.addEnemyInfoData(entries[i]);
      row.setPosition(design.width / 2, static_cast<float>(listTop) - kRowHeight * static_cast<float>(i));
    });
  }
  maxScroll = kRowHeight * loadedCount - listTop + kScrollMargin;
}

void HistoryListLayer::clearHistoryList() { removeRows(); }
