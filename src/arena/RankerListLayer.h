#pragma once
// The ranking of the shown league channel (lobby page 0): one RankerInfoLayer row per entry of the
// player state's arenaRankList, in rank order. A reload builds only the entries that arrived since
// the last one; lifting the finger past the end of the list asks the game server for the channel's
// next page.
#include <cstdint>

#include "arena/ArenaRowList.h"

class RankerInfoLayer;

class RankerListLayer : public ArenaRowList<RankerInfoLayer> {
 public:
  // Rows stand this far apart; the first at listTop = H - kTopMargin, centred at W/2 - kRowOffsetX.
  static constexpr int32_t kRowHeight = 70;
  static constexpr int32_t kTopMargin = 180;
  static constexpr float kRowOffsetX = 30.f;
  // A page asks for at most this many entries.
  static constexpr int32_t kMaxPage = 50;
  // Past the end of the rows: where a touch end asks for the next page, and the scroll bound.
  static constexpr int32_t kPageMargin = 200;
  static constexpr int32_t kScrollMargin = 350;

  // Out of line: the rows are complete types only there.
  RankerListLayer();
  ~RankerListLayer() override;
  using ArenaRowList::init;
  bool init() override;

  // Asks for the next page when the list was lifted at or past pageThreshold.
  bool touchEndCheck(engine::Vec2 location) override;

  // `count` is the number of entries the reply brought; a page shorter than pageSize ends paging.
  void reloadRankerList(int count);
  // Removes every row; loadedCount = 0. The position and the paging flags stay.
  void clearRankerList();

  int32_t pageThreshold = 0;
  bool pagePending = false;
  bool listEnded = false;
  int32_t pageSize = 20;
  int32_t channelFirstRank = 1;
  int32_t channelRankCount = 20;
};
