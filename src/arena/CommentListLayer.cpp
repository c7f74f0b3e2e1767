// The comment list: rows as tall as their comments, stacked from the top.
#include "arena/CommentListLayer.h"

#include "arena/ArenaScene.h"
#include "arena/CommentInfoLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/player/UserData.h"

CommentListLayer::CommentListLayer() = default;

CommentListLayer::~CommentListLayer() {
  removeAllChildren();
  rows.clear();
}

bool CommentListLayer::init() {
  if (!ArenaListLayer::init()) return false;
  rows.clear();
  ownComments = true;
  loadedCount = 0;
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
    auto* row = new CommentInfoLayer();
    if (!row->init()) {
      row->release();
      continue;
    }
    if (row->infoBarButton) {
      row->infoBarButton->setCallback([this](engine::Ref* sender) {
        if (lobby) lobby->showDetailsUserInfoCallback(sender);
      });
      row->infoBarButton->setEnabled(ownComments);
    }
    row->addEnemyInfoData(entries[i]);
    row->setPosition(design.width / 2, static_cast<float>(listTop - heightSum));
    rows.pushBack(row);
    addChild(row, 10);
    row->release();
    heightSum += row->getCommentBoxHeight();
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
  for (CommentInfoLayer* row : rows) removeChild(row, true);
  rows.clear();
  loadedCount = 0;
  heightSum = 0;
}
