// The ranking list: rows appended page by page, and the next page asked for past the end.
#include "arena/RankerListLayer.h"

#include <algorithm>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaScene.h"
#include "arena/RankerInfoLayer.h"
#include "arena/server/GameServerRequests.h"
#include "model/player/UserData.h"

RankerListLayer::RankerListLayer() = default;

RankerListLayer::~RankerListLayer() = default;

bool RankerListLayer::init() {
  if (!ArenaRowList::init()) return false;
  pageThreshold = 0;
  listTop = 0;
  pagePending = false;
  listEnded = false;
  pageSize = 20;
  channelFirstRank = 1;
  channelRankCount = 20;
  return true;
}

bool RankerListLayer::touchEndCheck(engine::Vec2) {
  startGlide();
  // While a page is on its way no second request may start: loadedCount has not moved yet, so the
  // same ranks would be asked for and appended twice.
  if (pagePending) return true;
  if (!listEnded && lastPosition.y >= static_cast<float>(pageThreshold) && loadedCount < channelRankCount) {
    // Kept in the member because reloadRankerList compares the reply with it. With 20 of 50 ranks
    // loaded and a first rank of 101, this asks for min(50, 30) = 30 entries from rank 121.
    pageSize = std::min(kMaxPage, channelRankCount - loadedCount);
    pagePending = true;
    gameserver::requestRankPage(channelFirstRank + loadedCount, pageSize);
    if (lobby && lobby->mainScreen) lobby->mainScreen->showLoadingLabel();
  } else {
    scrollSound = 0;
  }
  return true;
}

void RankerListLayer::reloadRankerList(int count) {
  const engine::Size design = designSize();
  listTop = static_cast<int32_t>(design.height - kTopMargin);
  const std::vector<ArenaSimpleUserInfo>& entries = userData->arenaRankList;
  // A list shorter than the rows was replaced, not extended: its rows start again from the top.
  if (entries.size() < static_cast<size_t>(loadedCount)) clearRankerList();
  // Starts at the first entry that has no row yet.
  for (size_t i = static_cast<size_t>(loadedCount); i < entries.size(); ++i) {
    appendRow([&](RankerInfoLayer& row) {
      row.addEnemyInfoData(entries[i]);
      row.setPosition(design.width / 2 - kRowOffsetX, static_cast<float>(listTop) - kRowHeight * static_cast<float>(i));
    });
  }
  loadedCount = static_cast<int32_t>(entries.size());
  pagePending = false;
  // Judged against the size last asked for: 13 entries for a page of 20 end the paging, a full 20
  // leave it open.
  listEnded = count < pageSize;
  // For a screen 960 high, listTop is 780; 20 rows give 1400 - 780 = 620, so the threshold is 820
  // and the scroll bound 970. The page margin must stay below the scroll margin, or the threshold
  // could not be reached.
  const int32_t end = kRowHeight * loadedCount - listTop;
  pageThreshold = end + kPageMargin;
  maxScroll = end + kScrollMargin;
}

void RankerListLayer::clearRankerList() { removeRows(); }
