// The comment list: rows as tall as their comments, stacked from the top.
#include "arena/CommentListLayer.h"

#include "arena/ArenaScene.h"
#include "arena/CommentInfoLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/text/Label.h"
#include "model/player/UserData.h"

CommentListLayer::CommentListLayer() = default;

CommentListLayer::~CommentListLayer() = default;

bool CommentListLayer::init() {
  if (!ArenaRowList::init()) return false;
  ownComments = true;
  heightSum = 0;
  return true;
}

void CommentListLayer::reloadCommentList(int) {
  const engine::Size design = designSize();
  listTop = static_cast<int32_t>(design.height - kTopMargin);
  const std::vector<ArenaCommentUserInfo>& entries = userData->arenaCommentList;
  // A list shorter than the rows was replaced, not extended: its rows start again from the top.
  if (entries.size() < static_cast<size_t>(loadedCount)) clearRows();
  for (size_t i = static_cast<size_t>(loadedCount); i < entries.size(); ++i) {
    const CommentInfoLayer* row = appendRow([&](CommentInfoLayer& added) {
      if (added.infoBarButton) added.infoBarButton->setEnabled(ownComments);
      added.addEnemyInfoData(entries[i]);
      added.setPosition(design.width / 2, static_cast<float>(listTop - heightSum));
    });
    if (row) heightSum += row->getCommentBoxHeight();
  }
  // The rows built so far are not built again by the next reload.
  loadedCount = static_cast<int32_t>(entries.size());
  maxScroll = heightSum - listTop + kScrollMargin;
  if (lobby && lobby->commentTitle) {
    lobby->commentTitle->setPositionX(entries.empty() ? design.width / 2 : ArenaScene::kParkedX);
  }
}

void CommentListLayer::clearCommentList() {
  clearRows();
  if (userData) userData->arenaCommentList.clear();
}

void CommentListLayer::clearRows() {
  removeRows();
  heightSum = 0;
}
