#pragma once
// The comments on the player (lobby page 2) or on an opponent (page 3): one CommentInfoLayer row per
// entry of the player state's arenaCommentList, each as tall as its text, stacked downward.
#include <cstdint>

#include "arena/ArenaRowList.h"

class CommentInfoLayer;

class CommentListLayer : public ArenaRowList<CommentInfoLayer> {
 public:
  // The first row's top at listTop = H - kTopMargin, centred at W/2.
  static constexpr int32_t kTopMargin = 150;
  static constexpr int32_t kScrollMargin = 380;

  // Out of line: the rows are complete types only there.
  CommentListLayer();
  ~CommentListLayer() override;
  using ArenaRowList::init;
  bool init() override;

  // Appends the rows of the entries from loadedCount on; `count` is the number the reply brought.
  // Moves the lobby's empty-page caption on screen only while the list is empty.
  void reloadCommentList(int count);
  // Removes every row and empties the player state's arenaCommentList.
  void clearCommentList();

  // True for the comments on the player, whose rows open the writer's details; an opponent's rows
  // do not react. Set by the lobby before it asks for comments.
  bool ownComments = true;
  int32_t heightSum = 0;  // total height of the rows built

 private:
  // Removes the rows; the player state's list stays.
  void clearRows();
};
