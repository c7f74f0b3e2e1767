#pragma once
// The player's battle history (lobby page 1): one HistoryInfoLayer row per entry of the player
// state's arenaHistoryList.
#include <cstdint>

#include "arena/ArenaRowList.h"

class HistoryInfoLayer;

class HistoryListLayer : public ArenaRowList<HistoryInfoLayer> {
 public:
  // Rows stand this far apart, the first at listTop = H - kTopMargin, centred at W/2.
  static constexpr int32_t kRowHeight = 40;
  static constexpr int32_t kTopMargin = 150;
  static constexpr int32_t kScrollMargin = 380;

  // Out of line: the rows are complete types only there.
  HistoryListLayer();
  ~HistoryListLayer() override;
  using ArenaRowList::init;
  bool init() override;

  // Rebuilds every row from the player state; rows of an earlier reload are removed first, so a
  // second reply does not double the list.
  void reloadHistoryList();
  // Removes every row; loadedCount = 0.
  void clearHistoryList();
};
