#pragma once
// One row of a comment list: the writer's flag and nickname and the server's second line on a
// button whose name is the writer's nickname, and below it the comment in a box as tall as its text.
#include "engine/scene/Layer.h"
#include "model/player/ArenaUserInfo.h"

class DataManager;
class UserData;

namespace engine {
class Label;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CommentInfoLayer : public engine::Layer {
 public:
  // Each line of the comment adds this much to the box and the row.
  static constexpr int kLineHeight = 22;
  static constexpr int kBoxPadding = 10;
  static constexpr int kRowPadding = 60;
  static constexpr float kBoxWidth = 600.f;
  static constexpr float kTextWidth = 580.f;
  static constexpr float kTextHeight = 300.f;

  ~CommentInfoLayer() override;
  using engine::Layer::init;
  bool init() override;

  void addEnemyInfoData(ArenaCommentUserInfo entry);
  // The row's height: lines * 22 + 60; 60 before a comment is shown.
  int getCommentBoxHeight() const;

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  // In the panel's tree; null until shown.
  engine::MenuItemSprite* infoBarButton = nullptr;
  engine::Sprite* flagSprite = nullptr;
  engine::Scale9Sprite* commentBox = nullptr;
  engine::Label* commentLabel = nullptr;
};
