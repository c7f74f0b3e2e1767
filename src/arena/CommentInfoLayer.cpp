// A comment row: the writer on a bar, and the comment wrapped under it in a frame that grows with
// its lines.
#include "arena/CommentInfoLayer.h"

#include "arena/ArenaPanelParts.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/display/CountryFlag.h"
#include "model/player/UserData.h"

using engine::Vec2;
using namespace arena_parts;

namespace {

// The comment's top-left corner and the frame's top edge, on the panel (below the bar).
const Vec2 kTextTopLeft(-285, -24);
const Vec2 kBoxTop(0, -20);

}  // namespace

CommentInfoLayer::~CommentInfoLayer() { removeAllChildren(); }

// The bar is made here, not in addEnemyInfoData, so that the list can enable or disable it before
// the row is filled.
bool CommentInfoLayer::init() {
  if (!engine::Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  flagSprite = nullptr;
  commentBox = nullptr;
  commentLabel = nullptr;
  infoBarButton = addRowBar(*this);
  return true;
}

// Meant to be called once per row, after init: each call adds new children and removes none.
// Without a bar the comment and its box are still built.
void CommentInfoLayer::addEnemyInfoData(ArenaCommentUserInfo entry) {
  if (infoBarButton) {
    engine::MenuItemSprite& bar = *infoBarButton;
    bar.setName(entry.nickname);
    if (!entry.countryCode.empty()) {
      flagSprite = addSprite(bar, countryFlagFrame(entry.countryCode), Vec2(8, 12), kLowerLeft, 5);
    }
    addLabel(bar, entry.nickname, kTextFont, 18, engine::Color3B::WHITE, Vec2(30, 4), kLowerLeft, 5);
    addSubText(bar, entry.subText);
  }

  commentLabel = engine::Label::createWithTTF(entry.comment, kTextFont, 14, engine::Size(kTextWidth, kTextHeight),
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  if (commentLabel) {
    commentLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    // Anchored at its top-left corner, so further lines extend downward from a fixed start.
    commentLabel->setAnchorPoint(Vec2(0, 1));
    commentLabel->setPosition(kTextTopLeft);
    addChild(commentLabel, 3);
  }
  const int lines = commentLabel ? commentLabel->getStringNumLines() : 0;
  commentBox = engine::Scale9Sprite::create("9slicePopSpr.png");
  if (commentBox) {
    // Three wrapped lines give 3 * 22 + 10 = 76, so the box reaches from y -20 down to -96.
    commentBox->setPreferredSize(engine::Size(kBoxWidth, static_cast<float>(lines * kLineHeight + kBoxPadding)));
    commentBox->setAnchorPoint(Vec2(0.5f, 1));
    commentBox->setPosition(kBoxTop);
    commentBox->setOpacity(kBarOpacity);
    // Order 2 keeps the box behind the text, which has order 3, although it is added later.
    addChild(commentBox, 2);
  }
}

// Call it after addEnemyInfoData, since the wrapped label supplies the line count.
// CommentListLayer adds the result to heightSum to place the next row: three lines give 126, which
// leaves 30 below a box ending at -96.
int CommentInfoLayer::getCommentBoxHeight() const {
  const int lines = commentLabel ? commentLabel->getStringNumLines() : 0;
  return lines * kLineHeight + kRowPadding;
}
