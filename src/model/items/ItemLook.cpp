// An item's picture, its icon with the marks the menus switch on and off, and the new badge.
#include <array>
#include <span>

#include "engine/actions/FadeActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/display/FrameNames.h"
#include "model/items/Item.h"
#include "model/display/NodeParts.h"

namespace {

// The picture number of item number n at index n - 1; the art was drawn in another order than the
// items were numbered.
constexpr std::array<int, 17> kHeadPictures = {17, 3, 9, 12, 1, 2, 7, 15, 11, 4, 16, 5, 10, 8, 6, 13, 14};
constexpr std::array<int, 20> kBodyPictures = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,  // 1-12
    15, 13, 18, 17, 14, 16, 20, 19,         // 13-20
};
// One numbering runs through all weapon kinds, up to the last generation index 30111, so the table
// needs 111 entries. A number past the end makes the item empty in setItemSprNameDefault.
constexpr std::array<int, 111> kWeaponPictures = {
    // 1-31
    1, 2, 19, 3, 23, 4, 31, 20, 30, 17, 13, 28, 12, 29, 18, 8, 16, 5, 14, 6, 27, 21, 7, 9, 24, 10, 26, 25, 15, 22, 11,
    // 32-56
    40, 34, 32, 33, 36, 35, 37, 47, 42, 46, 45, 43, 50, 56, 38, 39, 44, 55, 49, 41, 54, 48, 51, 52, 53,
    // 57-93
    57, 58, 60, 59, 61, 62, 63, 64, 65, 66, 68, 67, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,
    86, 87, 88, 89, 90, 91, 92, 93,
    // 94-106
    96, 94, 95, 98, 99, 102, 105, 101, 106, 104, 103, 100, 97,
    // 107-111
    107, 108, 109, 110, 111,
};
constexpr std::array<int, 55> kAccessoryPictures = {
    // 1-28
    2, 1, 4, 5, 6, 7, 8, 11, 16, 27, 3, 22, 23, 24, 21, 12, 9, 10, 28, 17, 18, 19, 20, 15, 25, 13, 14, 26,
    // 29-55
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55,
};

// The spans only refer to the constant tables above, so each table's length is also the highest
// item number its part accepts.
struct PartLook {
  const char* picturePrefix;
  std::span<const int> pictures;
  const char* partIcon;
};
// Parts 1 to 4.
const std::array<PartLook, 4> kPartLooks = {{
    {"item_head", kHeadPictures, "type_head.png"},
    {"item_body", kBodyPictures, "type_body.png"},
    {"item_weapon", kWeaponPictures, "type_weapon.png"},
    {"item_acc", kAccessoryPictures, "type_acc.png"},
}};

// Null for the empty item and for any part outside 1 to 4.
const PartLook* lookOf(int part) { return part >= 1 && part <= 4 ? &kPartLooks[part - 1] : nullptr; }

constexpr const char* kItemSheet = "ui/itemSprite.plist";
constexpr const char* kNoPicture = "item_pack.png";

}  // namespace

// Besides choosing the name, this decides whether the item exists at all: without a picture, part
// becomes 0 and later steps treat the item as empty. Code 33032 of part 3 has number 32, whose
// table entry is 40, so the name is "item_weapon040.png".
void Item::setItemSprNameDefault() {
  spriteName.clear();
  const int n = itemCode % 1000;
  const PartLook* look = lookOf(part);
  // The remainder of a negative code is zero or negative, so the lower bound catches that case as
  // well as number 0.
  if (!look || n < 1 || n > static_cast<int>(look->pictures.size())) {
    spriteName = kNoPicture;
    part = 0;
    return;
  }
  spriteName = formatName("%s%03d.png", look->picturePrefix, look->pictures[n - 1]);
}

// Not const, since filling in a missing name can also set part to 0.
std::string Item::getImageFileName() {
  if (spriteName.empty()) setItemSprNameDefault();
  return spriteName;
}

void Item::setItemSprite() {
  if (spriteName.empty()) setItemSprNameDefault();
  // An empty item stays without sprites, and its sprite pointers remain null. This test comes
  // after the name is filled in, because that step may have just emptied the item.
  if (part == 0) return;
  // The sheet has to be in the cache before any sprite below is created by frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kItemSheet);

  // The marks hang on the icon; without an icon they are not made, so that no reference outlives
  // a sprite nothing holds.
  iconSprite = engine::Sprite::createWithSpriteFrameName(spriteName);
  if (iconSprite) {
    addChild(iconSprite, 2);
    const engine::Size iconSize = iconSprite->getContentSize();
    const engine::Vec2 centre(iconSize.width / 2, iconSize.height / 2);
    lockSprite = addSpritePart(*iconSprite, "item_lock.png", centre, 2);
    if (lockSprite) lockSprite->setOpacity(0);
    selectBoxSprite = addSpritePart(*iconSprite, "selectItemBox.png", centre, 1);
    if (selectBoxSprite) {
      // Hidden through visibility, unlike the lock and the new badge, which use opacity: the
      // endless fade below keeps rewriting this sprite's opacity and would bring it back into
      // view.
      selectBoxSprite->setVisible(false);
      selectBoxSprite->setAnimatedOnlyWhenSeen(true);
      selectBoxSprite->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::FadeTo::create(1, 120), engine::FadeTo::create(1, 255)})));
    }
  }
  shadowSprite = addSpritePart(*this, "item_shadow.png", engine::Vec2(), 1);
  // lookOf is dereferenced without a test, which relies on part being 1 to 4 here;
  // setItemSprNameDefault leaves no other non-zero part.
  partIconSprite = addSpritePart(*this, lookOf(part)->partIcon, engine::Vec2(-22, 22), 1);
  // The shadow and the part icon hang on the item itself, so they are made even when the icon is
  // missing.
  if (!iconSprite) return;
  newBadgeSprite = addSpritePart(*iconSprite, "newSpr.png", engine::Vec2(16, 12), 2);
  if (newBadgeSprite) {
    newBadgeSprite->setOpacity(0);
    newBadgeSprite->setAnimatedOnlyWhenSeen(true);
  }
  // Grade 1 shows no badge, which leaves gradeBadgeSprite null; code that touches it has to test
  // for that.
  if (grade >= 2) {
    gradeBadgeSprite = addSpritePart(*iconSprite, formatName("grade_%d.png", grade), engine::Vec2(60, 4), 2);
    if (gradeBadgeSprite) {
      // With the anchor at the lower right corner, that corner stays at (60, 4) and the badge
      // shrinks or grows to the left and upwards.
      gradeBadgeSprite->setAnchorPoint(engine::Vec2(1, 0));
      gradeBadgeSprite->setScale(0.8f);
    }
  }
}

void Item::showNewItemSpr() {
  if (newBadgeSprite) {
    // The pulse repeats forever, so an earlier one is stopped before opacity and scale are reset;
    // otherwise a second pulse would run on top of it.
    newBadgeSprite->stopAllActions();
    newBadgeSprite->setOpacity(0);
    newBadgeSprite->setScale(1);
  }
  if (!isNew) return;
  if (newBadgeSprite) {
    newBadgeSprite->setOpacity(255);
    newBadgeSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 0.9f)})));
  }
  // Cleared even when there is no badge, and on this node only: the stored record is not changed
  // here. The next call therefore hides the badge again.
  isNew = false;
}
